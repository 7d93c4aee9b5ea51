// How long the game takes from process start to the first menu frame on screen, on a first launch
// (an empty data folder) with the offscreen video driver, side by side with the floor program
// (bench/floor): the same libraries opening the same window for one frame. Prints the game's own
// figure and the ratio of whole-process times, game to floor (goal: 1.5 or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TimedRun.h"

namespace {

namespace fs = std::filesystem;
using timed_run::Run;
using timed_run::Spawn;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_StartupToMenu(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path scratch =
        fs::temp_directory_path() / ("partydoor-startup-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::vector<double> game, floor, reported;
    int run = 0;
    for (auto _ : state) {
        // Side by side, so that both see the same machine load.
        const fs::path data = scratch / ("data-" + std::to_string(run++));  // a first launch
        const Run ours = Spawn({PARTYDOOR_BINARY, "--report-startup", "--data-dir", data.string()},
                               scratch / "out");
        const Run bare = Spawn({PARTYDOOR_FLOOR}, scratch / "out");
        double milliseconds = -1.0;
        const std::size_t at = ours.output.find("startup: ");
        if (ours.wallMs < 0.0 || bare.wallMs < 0.0 || at == std::string::npos ||
            std::sscanf(ours.output.c_str() + at, "startup: %lf ms", &milliseconds) != 1) {
            state.SkipWithError(("no start-up figure; the game printed: " + ours.output).c_str());
            break;
        }
        game.push_back(ours.wallMs);
        floor.push_back(bare.wallMs);
        reported.push_back(milliseconds);
    }
    state.counters["startup_ms"] = Median(reported);
    state.counters["process_ms"] = Median(game);
    state.counters["floor_ms"] = Median(floor);
    state.counters["ratio_to_floor"] = Median(floor) > 0.0 ? Median(game) / Median(floor) : 0.0;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);

}  // namespace

BENCHMARK_MAIN();
