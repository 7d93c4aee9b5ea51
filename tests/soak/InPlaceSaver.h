#pragma once

#include <filesystem>

namespace save_soak {

// A stand-in for the game that saves the wrong way: it writes preferences.json in place
// (truncating it, then writing it a few bytes at a time, as an unbuffered stream would), keeps no
// backup and never syncs. It reads the same script lines as the game's save loop (`tap
// .../Minus`, `tap .../Plus`, `dump`, `quit`; others are ignored) and prints for each `dump` a
// line with the music volume the way the game's dump shows it. The negative control of the soak
// kills it to prove that the soak finds a lost save.
int RunInPlaceSaver(const std::filesystem::path& data);

}  // namespace save_soak
