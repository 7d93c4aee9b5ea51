#include "GameRun.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/io/ContentStamp.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlTextMeasure.h"

namespace game_run {

namespace fs = std::filesystem;

std::optional<Folders> OpenFolders(const CommandLineOptions& options, const fs::path& defaultData,
                                   const GameFolders& installed, std::ostream& err, int& code) {
    Folders folders;
    folders.data = options.dataDir.empty() ? defaultData : options.dataDir;
    code = CannotRun;
    if (folders.data.empty()) {
        err << "partydoor: the system gives no folder for saves; pass --data-dir DIR\n";
        return std::nullopt;
    }
    std::error_code failure;
    fs::create_directories(folders.data, failure);
    if (failure || !fs::is_directory(folders.data)) {
        err << "partydoor: cannot create the data folder '" << folders.data.string()
            << "': " << (failure ? failure.message() : "not a folder") << "\n";
        return std::nullopt;
    }
    std::string lockProblem;
    folders.lock = engine::FolderLock::Take(folders.data, lockProblem);
    if (!folders.lock) {
        err << "partydoor: the data folder '" << folders.data.string() << "' is not free ("
            << lockProblem << "); close the other game or pass another --data-dir\n";
        return std::nullopt;
    }
    folders.content = options.content.empty() ? installed.content : options.content;
    folders.rasters = installed.rasters;
    if (!fs::is_directory(folders.content)) {
        err << "partydoor: no content folder at '" << folders.content.string() << "'\n";
        code = BadInput;
        return std::nullopt;
    }
    return folders;
}

BootOptions Boot(const CommandLineOptions& options, const Folders& folders, engine::Host& host) {
    BootOptions boot;
    boot.engine.contentRoot = folders.content;
    // A script replays the same draws; a window player gets a new night each time.
    boot.engine.seed = options.seed.value_or(options.headless ? 1u : std::random_device{}());
    boot.engine.host = &host;
    boot.engine.logFile = folders.data / "partydoor.log";
    // The log is the file's; the terminal gets it only when asked.
    boot.engine.logToStderr = options.verbose;
    // Scripts replay exactly; a window never waits on the loading thread.
    boot.engine.deterministicLoads = options.headless;
    boot.engine.makePreferences = [data = folders.data](engine::Log& log) {
        auto store = std::make_unique<engine::FilePreferenceStore>(data, log);
        store->WriteOnThread();  // no frame waits for the disk
        return store;
    };
    // No advertising network is needed to play: our own provider shows them.
    boot.ads = SimulatedAds::ModeFromName(options.ads).value_or(SimulatedAds::Mode::Play);
    boot.game.noAds = options.noAds;
    return boot;
}

bool CheckedByBuild(const Folders& folders, bool ours) {
    // The listing the build checked, held against the folder entry by entry: no walk.
    const fs::path stamp = folders.rasters / GameScenes::CheckedStamp;
    return ours && engine::ContentStamp::Holds(folders.content, engine::ContentStamp::Read(stamp));
}

int PlayHeadless(const CommandLineOptions& options, const fs::path& defaultData,
                 const GameFolders& installed, std::istream& input, std::ostream& out,
                 std::ostream& err) {
    int code = CannotRun;
    const std::optional<Folders> folders = OpenFolders(options, defaultData, installed, err, code);
    if (!folders) {
        return code;
    }
    // Open the script before anything is built, so that a wrong name fails at once.
    std::ifstream scriptFile;
    std::istream* script = &input;
    if (options.script != "-") {
        if (!fs::is_directory(options.script)) {
            scriptFile.open(options.script);
        }
        if (!scriptFile.is_open()) {
            err << "partydoor: cannot read the script '" << options.script << "'\n";
            return BadInput;
        }
        script = &scriptFile;
    }

    std::vector<std::string> languages;
    if (!options.deviceLanguage.empty()) {
        languages.push_back(options.deviceLanguage);
    }
    engine::HeadlessHost host(languages);
    GameBoot game(Boot(options, *folders, host));
    engine::Engine& engine = game.Engine();

    // Our own content, unchanged since the build checked it, needs no second check; any other
    // pack is checked.
    ContentReport report;
    if (!CheckedByBuild(*folders, options.content.empty())) {
        // Texts are fitted with the font the game draws them in.
        engine::SdlTextMeasure fonts;
        report = game.CheckContent(fonts.Open(engine.Logger()) ? &fonts : nullptr);
    }
    if (!report.problems.empty()) {
        for (const std::string& problem : report.problems) {
            err << problem << "\n";
        }
        return BadInput;
    }
    for (const std::string& warning : report.warnings) {
        engine.Logger().Write(warning);
    }
    std::string startError;
    if (!game.OpenStart(startError)) {
        err << startError << "\n";
        return BadInput;
    }

    engine::ScriptOptions scriptOptions;
    scriptOptions.dt = options.dt;
    scriptOptions.screenshot = engine::OffscreenCanvas::Screenshots(engine, folders->rasters);
    engine::ScriptRunner runner(engine, out, err, scriptOptions);
    return runner.Run(*script, options.script == "-" ? "stdin" : options.script);
}

}  // namespace game_run
