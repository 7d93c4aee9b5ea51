// Party Door's entry point: reads the command line, builds the engine and the game, and hands the
// loop to the window or to a script.
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "GameFolders.h"
#include "engine/Engine.h"
#include "engine/io/ContentStamp.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/FolderLock.h"
#include "engine/platform/LanguageOverrideHost.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/RendererProbe.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlHost.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlTextMeasure.h"
#include "scenes/GameBoot.h"

namespace {

constexpr int CannotRun = 1;
constexpr int BadInput = 2;

// The per-user folder for saves and the log (XDG on Linux); empty when the system has none.
std::filesystem::path DefaultDataDir() {
    char* folder = SDL_GetPrefPath("", "partydoor");
    if (folder == nullptr) {
        return {};
    }
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

// The running program's folder, from which the game finds its installed content; empty when the
// system cannot say.
std::filesystem::path ProgramFolder() {
    char* folder = SDL_GetBasePath();
    if (folder == nullptr) {
        return {};
    }
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

int Play(const CommandLineOptions& options, std::chrono::steady_clock::time_point processStart) {
    std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (dataDir.empty()) {
        std::cerr << "partydoor: the system gives no folder for saves; pass --data-dir DIR\n";
        return CannotRun;
    }
    std::error_code failure;
    std::filesystem::create_directories(dataDir, failure);
    if (failure || !std::filesystem::is_directory(dataDir)) {
        std::cerr << "partydoor: cannot create the data folder '" << dataDir.string()
                  << "': " << (failure ? failure.message() : "not a folder") << "\n";
        return CannotRun;
    }
    // Two games on one folder would each save their own copy of the run over the other's.
    std::string lockProblem;
    const std::optional<engine::FolderLock> lock = engine::FolderLock::Take(dataDir, lockProblem);
    if (!lock) {
        std::cerr << "partydoor: the data folder '" << dataDir.string() << "' is not free ("
                  << lockProblem << "); close the other game or pass another --data-dir\n";
        return CannotRun;
    }
    // Installed, the game's content and rasters are in PARTYDOOR_INSTALLED_DATA beside the
    // program; run from the build, the tree's content and the rasters the build made.
    const GameFolders folders =
        GameFolders::Find(ProgramFolder(), PARTYDOOR_INSTALLED_DATA, PARTYDOOR_DEFAULT_CONTENT);
    const std::filesystem::path content =
        options.content.empty() ? folders.content : options.content;
    if (!std::filesystem::is_directory(content)) {
        std::cerr << "partydoor: no content folder at '" << content.string() << "'\n";
        return BadInput;
    }

    // Open the script before anything is built, so that a wrong name fails at once.
    std::ifstream scriptFile;
    std::istream* script = &std::cin;
    if (options.headless && options.script != "-") {
        if (!std::filesystem::is_directory(options.script)) {
            scriptFile.open(options.script);
        }
        if (!scriptFile.is_open()) {
            std::cerr << "partydoor: cannot read the script '" << options.script << "'\n";
            return BadInput;
        }
        script = &scriptFile;
    }

    engine::SdlPlatform platform;
    platform.ForceRenderer(engine::RendererChoice::FromName(options.renderer));
    std::vector<std::string> languages;
    if (!options.deviceLanguage.empty()) {
        languages.push_back(options.deviceLanguage);
    }
    engine::HeadlessHost headlessHost(languages);
    engine::SdlHost desktopHost;
    engine::LanguageOverrideHost desktopWithLanguage(desktopHost, options.deviceLanguage);
    engine::Host* host = &headlessHost;
    if (!options.headless) {
        host = options.deviceLanguage.empty() ? static_cast<engine::Host*>(&desktopHost)
                                              : &desktopWithLanguage;
    }

    BootOptions boot;
    boot.engine.contentRoot = content;
    // A script replays the same draws; a window player gets a new night each time.
    boot.engine.seed = options.seed.value_or(options.headless ? 1u : std::random_device{}());
    boot.engine.host = host;
    boot.engine.logFile = dataDir / "partydoor.log";
    // The log is the file's; the terminal gets it only when asked.
    boot.engine.logToStderr = options.verbose;
    // Scripts replay exactly; a window never waits on the loading thread.
    boot.engine.deterministicLoads = options.headless;
    boot.engine.makePreferences = [dataDir](engine::Log& log) {
        auto store = std::make_unique<engine::FilePreferenceStore>(dataDir, log);
        store->WriteOnThread();  // no frame waits for the disk
        return store;
    };
    // No advertising network is needed to play: our own provider shows them.
    boot.ads = SimulatedAds::ModeFromName(options.ads).value_or(SimulatedAds::Mode::Play);
    boot.game.noAds = options.noAds;
    GameBoot game(std::move(boot));
    engine::Engine& engine = game.Engine();

    // Our own content, unchanged since the build checked it, needs no second check; any other
    // pack is checked. Both happen while the window opens: the stamp's listing is held against
    // every folder and file of the content, and the check only reads files.
    ContentReport report;
    // Texts are fitted with the font the game draws them in, opened here for the check's thread.
    engine::SdlTextMeasure fonts;
    const engine::TextMeasure* measure = fonts.Open(engine.Logger()) ? &fonts : nullptr;
    bool checkedByBuild = false;
    std::thread checking([&report, &checkedByBuild, &game, &content, measure,
                          ours = options.content.empty(),
                          checkedStamp = folders.rasters / GameScenes::CheckedStamp] {
        // The listing the build checked, held against the folder entry by entry: no walk.
        checkedByBuild =
            ours && engine::ContentStamp::Holds(content, engine::ContentStamp::Read(checkedStamp));
        if (!checkedByBuild) {
            report = game.CheckContent(measure);
        }
    });
    std::string windowError;
    const bool windowed = options.headless || platform.Open(windowError);
    checking.join();
    if (!windowed) {
        std::cerr << "partydoor: no display available (" << windowError
                  << "); to play without a window use --headless --script FILE\n";
        return CannotRun;
    }
    if (!report.problems.empty()) {
        for (const std::string& problem : report.problems) {
            std::cerr << problem << "\n";
        }
        return BadInput;
    }
    for (const std::string& warning : report.warnings) {
        engine.Logger().Write(warning);
    }
    std::string startError;
    if (!game.OpenStart(startError)) {
        std::cerr << startError << "\n";
        return BadInput;
    }
    if (!options.headless) {
        // While the loading thread reads the scene the start scene asked for.
        platform.SetRasterFolder(folders.rasters);
        engine.Logger().Write(
            "content: " + content.string() +
            (checkedByBuild ? " (unchanged since it was checked)" : " (checked at start)") +
            "; pictures made ahead of time: " + folders.rasters.string());
        platform.Prepare(engine.Logger());
    }

    if (options.headless) {
        engine::ScriptOptions scriptOptions;
        scriptOptions.dt = options.dt;
        scriptOptions.screenshot = engine::OffscreenCanvas::Screenshots(engine, folders.rasters);
        engine::ScriptRunner runner(engine, std::cout, std::cerr, scriptOptions);
        return runner.Run(*script, options.script == "-" ? "stdin" : options.script);
    }

    engine::SdlRunOptions runOptions;
    runOptions.reportStartup = options.reportStartup;
    runOptions.processStart = processStart;
    runOptions.startupReached = [&engine] {
        const engine::Scene* active = engine.Scenes().Active();
        return active != nullptr && active->Name() == GameScenes::MenuScene;
    };
    // Looking for a sound device can take a good part of a second where there is none; the menu is
    // on screen first, then the device opens and the clips loaded so far are decoded for it.
    runOptions.afterStartup = [&engine] {
        engine.Audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
    };
    return platform.Run(engine, runOptions);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    // The window's renderer probe: this binary started again to look at the GPU.
    if (engine::RendererProbe::Asked()) {
        return engine::RendererProbe::Run();
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineOptions options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::cerr << error << "\n";
        return CommandLine::UsageError;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "partydoor " << PARTYDOOR_VERSION << "\n";
        return 0;
    }
    try {
        return Play(options, processStart);
    } catch (const std::exception& e) {
        // The last line of defence: a clear message rather than an abort.
        std::cerr << "partydoor: stopped by an unexpected error: " << e.what() << "\n";
        return CannotRun;
    }
}
