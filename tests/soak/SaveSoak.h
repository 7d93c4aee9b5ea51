#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Kills a saving program with SIGKILL, again and again, and checks what each kill leaves behind.
namespace save_soak {

// A program that plays the save loop of the menu's settings on standard input: `tap
// SettingButton`, then `tap MusicVolume/Minus` and `tap MusicVolume/Plus`, each of which saves
// preferences.json with the new music volume, and `dump` after each, whose line says that the
// save before it is done. `--data-dir DIR` is added to `args`.
struct Saver {
    std::string program;
    std::vector<std::string> args;
};

struct Options {
    int kills = 30;
    std::uint32_t seed = 1;
    // Each kill comes this long or less (evenly drawn) after the first save of the run is done.
    int maxDelayMicroseconds = 4000;
    // Every so many kills (0: none) comes instead while the program starts and loads the data
    // folder, this long or less after it was started, whether or not it got to its first save.
    int startupEvery = 4;
    int maxStartupMicroseconds = 400000;
    // Stop at the first loss (for the negative control).
    bool stopAtLoss = false;
};

struct Figures {
    int kills = 0;
    // Kills after which the folder held garbage, a record older than the last save done, or a
    // file moved aside.
    int losses = 0;
    // Kills that left the temporary file behind: they came in the middle of a save.
    int midSave = 0;
    // Kills that came before the run showed its first screen: while it started and loaded.
    int startup = 0;
    // Saves confirmed done, over all runs.
    long saves = 0;
    double seconds = 0;
    // What went wrong, one line each: losses and faults of the harness or the program (it ended
    // by itself, it showed another volume than the one stored, the last clean run failed).
    std::vector<std::string> problems;
    int faults = 0;
};

// Runs `options.kills` kills of `saver` on the data folder `data` (emptied first), then one run
// that saves and quits by itself.
Figures Soak(const Saver& saver, const std::filesystem::path& data, const Options& options);

}  // namespace save_soak
