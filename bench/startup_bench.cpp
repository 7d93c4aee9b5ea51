// How long the game takes from process start to the first menu frame on screen, measured by
// running the built binary with --report-startup on an offscreen video driver. Target: 150 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs the binary once; the figure it prints, or a negative value with `output` kept for the error.
double RunOnce(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        output = "cannot start " PARTYDOOR_BINARY;
        return -1.0;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    double milliseconds = -1.0;
    const std::size_t at = output.find("startup: ");
    if (status != 0 || at == std::string::npos ||
        std::sscanf(output.c_str() + at, "startup: %lf ms", &milliseconds) != 1) {
        return -1.0;
    }
    return milliseconds;
}

void BM_StartupToMenu(benchmark::State& state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("partydoor-startup-" + std::to_string(getpid()));
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "
        "'" PARTYDOOR_BINARY "' --report-startup --data-dir '" +
        dataDir.string() + "' 2>&1";
    double total = 0.0;
    std::string output;
    for (auto _ : state) {
        const double milliseconds = RunOnce(command, output);
        if (milliseconds < 0.0) {
            state.SkipWithError(("no startup figure; the game printed: " + output).c_str());
            break;
        }
        total += milliseconds;
    }
    // The iteration time is the wall time of the whole process; the counter is the game's figure.
    state.counters["startup_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
