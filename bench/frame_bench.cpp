// What a frame costs on the desktop with the software renderer at the default window size:
// the CPU of one rendered menu frame (goal: 1 ms or less), the worst frame while going
// menu -> gameplay -> menu (goal: 16.7 ms or less; 33 ms or less with a generated crowd of 2,400
// guests), and the CPU an idle menu window takes over
// ten seconds (goal: 5 % of one core or less).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "BenchTap.h"
#include "CountingAllocator.h"
#include "CrowdPack.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/platform/sdl/RasterFile.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/SceneObject.h"
#include "scenes/GameScenes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr float Step = 1.0f / 60.0f;

// The game over its own content (or the crowd of 2,400 guests) in an offscreen window, as the
// desktop runs it.
struct Desktop {
    explicit Desktop(bool crowd = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::EngineOptions options;
        options.contentRoot = crowd ? CrowdPack::Folder() : PARTYDOOR_SOURCE_DIR "/content";
        options.logToStderr = false;
        options.deterministicLoads = false;
        // A first launch, whatever this machine played before.
        options.makePreferences = [](engine::Log&) {
            return std::make_unique<engine::MemoryPreferenceStore>();
        };
        e = std::make_unique<engine::Engine>(options);
        std::string error;
        opened = platform.Open(error);
        // Sound as the desktop plays it (through the dummy driver), so clip loads cost what they
        // do.
        e->Audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
        platform.SetRasterFolder(engine::RasterFile::BesideTheProgram());
        GameScenes::Register(*e, GameOptions{});
        opened = opened && e->Scenes().OpenNow(GameScenes::StartScene);
        e->Content().WaitIdle();
    }
    // One frame as the window loop runs it; its wall time in milliseconds.
    double Frame(bool force = false) {
        const auto start = std::chrono::steady_clock::now();
        e->Frame(Step);
        platform.DrawFrame(*e, force);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
    bool RunUntil(const char* scene, double& worst) {
        for (int i = 0; i < 600; ++i) {
            worst = std::max(worst, Frame());
            const engine::Scene* active = e->Scenes().Active();
            if (active != nullptr && active->Name() == scene && !e->Scenes().IsLoading()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the loading thread works
        }
        return false;
    }
    bool Tap(const char* name) { return BenchTap(*e, name); }

    std::unique_ptr<engine::Engine> e;
    engine::SdlPlatform platform;
    bool opened = false;
};

void BM_MenuFrameCpu(benchmark::State& state) {
    Desktop desktop;
    double ignored = 0.0;
    if (!desktop.opened || !desktop.RunUntil(GameScenes::MenuScene, ignored)) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        desktop.Frame(true);  // every picture and text is ready
    }
    long long drawAllocations = 0;
    for (auto _ : state) {
        desktop.e->Frame(Step);
        const long long before = allocations.load();
        desktop.platform.DrawFrame(*desktop.e, true);
        drawAllocations += allocations.load() - before;
    }
    // Heap allocations of our own code while drawing a frame: none is the goal.
    state.counters["draw_allocs_per_frame"] =
        static_cast<double>(drawAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFrameCpu)->Unit(benchmark::kMillisecond);

void BM_SceneChangeWorstFrame(benchmark::State& state, bool crowd) {
    for (auto _ : state) {
        Desktop desktop(crowd);  // nothing decoded yet, as at launch
        double worstAtLaunch = 0.0;
        if (!desktop.opened || !desktop.RunUntil(GameScenes::MenuScene, worstAtLaunch)) {
            state.SkipWithError("the menu did not open");
            return;
        }
        double worst = 0.0;
        for (int i = 0; i < 10; ++i) {
            worst = std::max(worst, desktop.Frame());
        }
        // A few frames in a scene before each tap, as a finger takes.
        const auto settle = [&desktop, &worst] {
            for (int i = 0; i < 10; ++i) {
                worst = std::max(worst, desktop.Frame());
            }
            return true;
        };
        const bool played = desktop.Tap("NewGameButton") &&
                            desktop.RunUntil(GameScenes::GameplayScene, worst) && settle() &&
                            desktop.Tap("PauseButton") && settle() &&
                            desktop.Tap("PauseMenu/Panel/MenuButton") &&
                            desktop.RunUntil(GameScenes::MenuScene, worst);
        if (!played) {
            state.SkipWithError("menu -> gameplay -> menu did not play through");
            return;
        }
        for (int i = 0; i < 10; ++i) {
            worst = std::max(worst, desktop.Frame());
        }
        state.counters["worst_frame_ms"] = worst;
        std::printf("scene change worst frame, %s: %.1f ms (goal: %.1f or less)\n",
                    crowd ? "2,400 guests" : "the shipped guests", worst, crowd ? 33.0 : 16.7);
    }
}
BENCHMARK_CAPTURE(BM_SceneChangeWorstFrame, shipped, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SceneChangeWorstFrame, crowd, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_IdleMenuCpu(benchmark::State& state) {
    constexpr double Seconds = 10.0;
    const fs::path data =
        fs::temp_directory_path() / ("partydoor-idle-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::vector<std::string> args{PARTYDOOR_BINARY, "--data-dir", data.string()};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
        kill(pid, SIGTERM);  // the game takes it as the window closing
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double cpu =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        state.counters["idle_cpu_percent"] = 100.0 * cpu / Seconds;
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
}
BENCHMARK(BM_IdleMenuCpu)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
