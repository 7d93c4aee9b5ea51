#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "CommandLine.h"
#include "GameFolders.h"
#include "engine/io/FolderLock.h"
#include "scenes/GameBoot.h"

namespace engine {
class Host;
}

// What every run of the desktop game does the same way, in a window or from a script: the data
// folder and the content found, the boot's options, the build's content check honoured, and the
// whole run without a window. `partydoor` and the tests' in-process runs both play through here.
namespace game_run {

constexpr int CannotRun = 1;
constexpr int BadInput = 2;

// A run's folders: the data folder, made and held (two games on one folder would each save their
// own copy of the run over the other's), the content folder, and the pictures made ahead of time
// with the stamp of the content they checked.
struct Folders {
    std::filesystem::path data;
    std::filesystem::path content;
    std::filesystem::path rasters;
    std::optional<engine::FolderLock> lock;
};

// Opens the folders of `options`, `defaultData` and the game's own (`installed`: its content and
// rasters) standing in for the ones it does not name. Says why on `err` and gives the exit code
// when it cannot.
std::optional<Folders> OpenFolders(const CommandLineOptions& options,
                                   const std::filesystem::path& defaultData,
                                   const GameFolders& installed, std::ostream& err, int& code);

// The boot of a run on `host`: the seed (1 for a script unless given, a new one for a window),
// the log in the data folder, the preferences beside it, the simulated advertisements.
BootOptions Boot(const CommandLineOptions& options, const Folders& folders, engine::Host& host);

// Whether the build checked this content unchanged: only our own content (`ours`), whose listing
// the build stamped beside the rasters.
bool CheckedByBuild(const Folders& folders, bool ours);

// The run without a window: the script of `options` (a file, or `input` for "-") played on the
// headless platform, its dump lines on `out`, the problems on `err`; the exit code.
int PlayHeadless(const CommandLineOptions& options, const std::filesystem::path& defaultData,
                 const GameFolders& installed, std::istream& input, std::ostream& out,
                 std::ostream& err);

}  // namespace game_run
