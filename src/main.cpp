// Party Door's entry point: reads the command line, builds the engine and the game, and hands the
// loop to the window or to a script.
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "GameFolders.h"
#include "GameRun.h"
#include "engine/Engine.h"
#include "engine/platform/LanguageOverrideHost.h"
#include "engine/platform/sdl/RendererProbe.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlHost.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlTextMeasure.h"
#include "scenes/GameBoot.h"

namespace {

using game_run::BadInput;
using game_run::CannotRun;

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

// Installed, the game's content and rasters are in PARTYDOOR_INSTALLED_DATA beside the program;
// run from the build, the tree's content and the rasters the build made.
GameFolders Installation() {
    return GameFolders::Find(ProgramFolder(), PARTYDOOR_INSTALLED_DATA, PARTYDOOR_DEFAULT_CONTENT);
}

// The data folder the system gives, asked only when the command line names none (asking makes it).
std::filesystem::path DataFolderOf(const CommandLineOptions& options) {
    return options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path();
}

// The game in a window.
int PlayInWindow(const CommandLineOptions& options,
                 std::chrono::steady_clock::time_point processStart) {
    int code = CannotRun;
    const std::optional<game_run::Folders> folders =
        game_run::OpenFolders(options, DataFolderOf(options), Installation(), std::cerr, code);
    if (!folders) {
        return code;
    }

    engine::SdlPlatform platform;
    platform.ForceRenderer(engine::RendererChoice::FromName(options.renderer));
    engine::SdlHost desktopHost;
    engine::LanguageOverrideHost desktopWithLanguage(desktopHost, options.deviceLanguage);
    engine::Host& host = options.deviceLanguage.empty() ? static_cast<engine::Host&>(desktopHost)
                                                        : desktopWithLanguage;
    GameBoot game(game_run::Boot(options, *folders, host));
    engine::Engine& engine = game.Engine();

    // Our own content, unchanged since the build checked it, needs no second check: the stamp's
    // listing is held against every folder and file of the content, in about a millisecond, on a
    // thread of its own while the start scene opens (the loading thread then reads the menu) and
    // the window opens. Nothing is built from what the loading thread reads before the first
    // frame, so content that turns out changed is checked in full before any of it is used, and
    // its problems are what the game reports. Another pack is checked while the window opens, and
    // its start scene opens after the check.
    const bool ours = options.content.empty();
    std::future<bool> stampHolds;
    if (ours) {
        stampHolds = std::async(std::launch::async,
                                [&folders] { return game_run::CheckedByBuild(*folders, true); });
    }
    std::string startError;
    const bool startedEarly = ours && game.OpenStart(startError);
    ContentReport report;
    // Texts are fitted with the font the game draws them in. The font library is started on this
    // thread, which starts SDL's too; the check's thread opens the fonts.
    engine::SdlTextMeasure fonts;
    std::thread checking;
    const auto check = [&report, &game, &fonts, &engine] {
        report = game.CheckContent(fonts.Open(engine.Logger()) ? &fonts : nullptr);
    };
    if (!ours) {
        fonts.Start();
        checking = std::thread(check);
    }
    std::string windowError;
    const bool windowed = platform.Open(windowError);
    if (checking.joinable()) {
        checking.join();
    }
    const bool checkedByBuild = ours && stampHolds.get();
    if (!windowed) {
        std::cerr << "partydoor: no display available (" << windowError
                  << "); to play without a window use --headless --script FILE\n";
        return CannotRun;
    }
    if (ours && !checkedByBuild) {
        // Changed since the build checked it: the menu being read is let finish first, since the
        // check reads the same content.
        engine.Content().WaitIdle();
        fonts.Start();
        check();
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
    if (ours ? !startedEarly : !game.OpenStart(startError)) {
        std::cerr << startError << "\n";
        return BadInput;
    }
    // While the loading thread reads the scene the start scene asked for.
    platform.SetRasterFolder(folders->rasters);
    engine.Logger().Write(
        "content: " + folders->content.string() +
        (checkedByBuild ? " (unchanged since it was checked)" : " (checked at start)") +
        "; pictures made ahead of time: " + folders->rasters.string());
    platform.Prepare(engine.Logger());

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
        if (options.headless) {
            return game_run::PlayHeadless(options, DataFolderOf(options), Installation(), std::cin,
                                          std::cout, std::cerr);
        }
        return PlayInWindow(options, processStart);
    } catch (const std::exception& e) {
        // The last line of defence: a clear message rather than an abort.
        std::cerr << "partydoor: stopped by an unexpected error: " << e.what() << "\n";
        return CannotRun;
    }
}
