// What a real window costs, under Xvfb (a window system without a GPU), for each renderer the
// window can draw with and for the one it chooses by itself: the CPU and memory of the game
// process over ten seconds of a night (goals: 5 % of one core or less, 45 MB or less), the time
// from process start to the first menu frame in the window, and the worst frame over 20 rounds of
// menu -> night -> menu (goal: 16.7 ms or less; 33 ms or less with a generated crowd of 2,400
// guests). The night is reached by a click of xdotool on the
// menu's new-game button. Without Xvfb (Debian's xvfb) or xdotool it says so and measures nothing.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchTap.h"
#include "CrowdPack.h"
#include "TimedRun.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/RasterFile.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/SceneObject.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using Kind = engine::RendererChoice::Kind;
constexpr float Step = 1.0f / 60.0f;
constexpr double NightSeconds = 10.0;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((fs::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The environment of a windowed game on our display: none of the offscreen settings bench/run
// makes for the other benchmarks.
std::vector<std::string> WindowEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("SDL_FRAMEBUFFER_ACCELERATION=", 0) != 0 &&
            entry.rfind("SDL_RENDER_DRIVER=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

pid_t Spawn(const std::vector<std::string>& args, std::vector<std::string> env,
            const fs::path& output = "/dev/null") {
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    return timed_run::Start(args, output, envp.data());
}

// Runs a program to its end; what it printed.
std::string Output(std::vector<std::string> args, std::vector<std::string> env,
                   const fs::path& scratch) {
    const fs::path out = scratch / "output";
    const pid_t pid = Spawn(std::move(args), std::move(env), out);
    int status = 0;
    if (pid > 0) {
        waitpid(pid, &status, 0);
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

// An Xvfb of our own on the first free display from :57 on (or on PARTYDOOR_BENCH_DISPLAY's
// number alone, where builds share a machine), for as long as it lives.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        const char* chosen = std::getenv("PARTYDOOR_BENCH_DISPLAY");
        const int first = chosen != nullptr ? std::atoi(chosen) : 57;
        const int last = chosen != nullptr ? first + 1 : 80;
        for (int number = first; number < last && _pid < 0; ++number) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (fs::exists(lock) || fs::exists(socket)) {
                continue;
            }
            std::string name = std::to_string(number);
            name.insert(name.begin(), ':');
            _pid = Spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                         WindowEnvironment(""));
            for (int i = 0; i < 200 && _pid > 0 && !fs::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (_pid > 0 && fs::exists(socket)) {
                _name = name;
            } else {
                Stop();
            }
        }
    }
    ~VirtualDisplay() { Stop(); }
    const std::string& Name() const { return _name; }

  private:
    void Stop() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }
    pid_t _pid = -1;
    std::string _name;
};

std::optional<VirtualDisplay>& Display() {
    static std::optional<VirtualDisplay> display;
    if (!display && OnPath("Xvfb")) {
        display.emplace();
    }
    return display;
}

// Why nothing can be measured here, or empty.
std::string Missing() {
    if (!OnPath("Xvfb")) {
        return "no Xvfb (Debian's xvfb): no window to measure";
    }
    if (!OnPath("xdotool")) {
        return "no xdotool: nothing to click in the window";
    }
    if (Display()->Name().empty()) {
        return "Xvfb did not start";
    }
    return {};
}

std::vector<std::string> RendererArgs(std::optional<Kind> kind) {
    if (!kind) {
        return {};
    }
    return {"--renderer", engine::RendererChoice::Name(*kind)};
}

// The menu's new-game button on the canvas, as a scripted run finds it.
bool NewGameButton(const fs::path& scratch, engine::Vector2& at) {
    const fs::path script = scratch / "menu.pd";
    std::ofstream(script) << "wait 1\ndump\n";
    const std::string dump = Output({PARTYDOOR_BINARY, "--headless", "--script", script.string(),
                                     "--data-dir", (scratch / "menu-data").string()},
                                    WindowEnvironment(""), scratch);
    const nlohmann::json line = nlohmann::json::parse(dump, nullptr, false);
    if (!line.is_object() || !line.contains("objects")) {
        return false;
    }
    for (const nlohmann::json& object : line["objects"]) {
        const std::string path = object.value("path", "");
        if (path.size() >= 14 && path.compare(path.size() - 14, 14, "/NewGameButton") == 0) {
            at = {object.value("x", 0.0f), object.value("y", 0.0f)};
            return true;
        }
    }
    return false;
}

// The window's id once it is on the display, or empty.
std::string FindWindow(const std::vector<std::string>& env, const fs::path& scratch) {
    for (int i = 0; i < 100; ++i) {
        std::string id =
            Output({"xdotool", "search", "--onlyvisible", "--name", "Party Door"}, env, scratch);
        id = id.substr(0, id.find('\n'));
        if (!id.empty()) {
            return id;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// Clicks the canvas point `at` in the window `id`, through the window's letterbox.
bool Click(const std::string& id, engine::Vector2 at, const std::vector<std::string>& env,
           const fs::path& scratch) {
    const std::string shell = Output({"xdotool", "getwindowgeometry", "--shell", id}, env, scratch);
    int width = 0;
    int height = 0;
    std::stringstream lines(shell);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "WIDTH=%d", &width);
        std::sscanf(line.c_str(), "HEIGHT=%d", &height);
    }
    if (width <= 0 || height <= 0) {
        return false;
    }
    const engine::Vector2 point = engine::Letterbox(width, height).ToWindow(at);
    Output({"xdotool", "mousemove", "--window", id, std::to_string(static_cast<int>(point.x)),
            std::to_string(static_cast<int>(point.y)), "click", "1"},
           env, scratch);
    return true;
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return -1.0;
    }
    std::stringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {  // user and system time
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) {
            return static_cast<double>(kb) / 1024.0;
        }
    }
    return -1.0;
}

std::string Label(std::optional<Kind> kind) {
    return kind ? std::string(engine::RendererChoice::Name(*kind)) : std::string("chosen");
}

// Ten seconds of the first night in a window; the CPU share and the memory of the game.
void BM_WindowNight(benchmark::State& state, std::optional<Kind> kind) {
    const std::string missing = Missing();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("partydoor-window-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::vector<std::string> env = WindowEnvironment(Display()->Name());
    engine::Vector2 button;
    for (auto _ : state) {
        if (!NewGameButton(scratch, button)) {
            state.SkipWithError("no new-game button in the menu");
            break;
        }
        std::vector<std::string> args{PARTYDOOR_BINARY, "--data-dir", (scratch / "data").string()};
        for (const std::string& a : RendererArgs(kind)) {
            args.push_back(a);
        }
        const pid_t game = Spawn(args, env);
        const std::string window = game > 0 ? FindWindow(env, scratch) : "";
        // The menu is up a moment after the window shows.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (window.empty() || !Click(window, button, env, scratch)) {
            state.SkipWithError("the window did not open");
        } else {
            std::this_thread::sleep_for(std::chrono::seconds(2));  // the night comes in
            const double before = CpuSeconds(game);
            std::this_thread::sleep_for(std::chrono::duration<double>(NightSeconds));
            const double cpu = 100.0 * (CpuSeconds(game) - before) / NightSeconds;
            const double rss = ResidentMb(game);
            state.counters["cpu_percent"] = cpu;
            state.counters["rss_mb"] = rss;
            std::printf(
                "window night, %s renderer: %.1f %% of a core (goal: 5 or less), %.1f MB "
                "(goal: 45 or less)\n",
                Label(kind).c_str(), cpu, rss);
        }
        if (game > 0) {
            kill(game, SIGTERM);
            waitpid(game, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(scratch / "data", ignored);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK_CAPTURE(BM_WindowNight, chosen, std::nullopt)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowNight, software, Kind::Software)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowNight, accelerated, Kind::Accelerated)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Process start to the first menu frame in the window, on a first launch; the median of five.
void BM_WindowStartup(benchmark::State& state, std::optional<Kind> kind) {
    const std::string missing = Missing();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("partydoor-window-start-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::vector<std::string> env = WindowEnvironment(Display()->Name());
    std::vector<double> reported;
    int run = 0;
    for (auto _ : state) {
        std::vector<std::string> args{PARTYDOOR_BINARY, "--report-startup", "--data-dir",
                                      (scratch / ("data-" + std::to_string(run++))).string()};
        for (const std::string& a : RendererArgs(kind)) {
            args.push_back(a);
        }
        const std::string out = Output(args, env, scratch);
        double milliseconds = -1.0;
        const std::size_t at = out.find("startup: ");
        if (at == std::string::npos ||
            std::sscanf(out.c_str() + at, "startup: %lf ms", &milliseconds) != 1) {
            state.SkipWithError(("no start-up figure; the game printed: " + out).c_str());
            break;
        }
        reported.push_back(milliseconds);
    }
    state.counters["startup_ms"] = Median(reported);
    std::printf("window start-up, %s renderer: %.0f ms to the first menu frame\n",
                Label(kind).c_str(), Median(reported));
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK_CAPTURE(BM_WindowStartup, chosen, std::nullopt)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WindowStartup, software, Kind::Software)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WindowStartup, accelerated, Kind::Accelerated)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The game over its own content (or the crowd of 2,400 guests) in a window on our display, driven
// from here; each frame as the window loop runs it (events, the engine's frame, drawing and
// presenting).
struct Window {
    Window(Kind kind, bool crowd) {
        setenv("DISPLAY", Display()->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        engine::EngineOptions options;
        options.contentRoot = crowd ? CrowdPack::Folder() : PARTYDOOR_SOURCE_DIR "/content";
        options.logToStderr = false;
        options.deterministicLoads = false;
        options.makePreferences = [](engine::Log&) {
            return std::make_unique<engine::MemoryPreferenceStore>();
        };
        e = std::make_unique<engine::Engine>(options);
        platform.ForceRenderer(kind);
        std::string error;
        opened = platform.Open(error);
        platform.SetRasterFolder(engine::RasterFile::BesideTheProgram());
        GameScenes::Register(*e, GameOptions{});
        opened = opened && e->Scenes().OpenNow(GameScenes::StartScene);
        if (opened) {
            platform.Prepare(e->Logger());
        }
        e->Content().WaitIdle();
    }
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        SDL_PumpEvents();
        e->Frame(Step);
        platform.DrawFrame(*e);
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
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void Settle(double& worst) {
        for (int i = 0; i < 10; ++i) {
            worst = std::max(worst, Frame());
        }
    }
    bool Tap(const std::string& path) { return BenchTap(*e, path); }

    std::unique_ptr<engine::Engine> e;
    engine::SdlPlatform platform;
    bool opened = false;
};

// The worst frame over 20 rounds of menu -> night -> menu: at most one display frame (16.7 ms)
// with the shipped guests, two (33 ms) with a crowd of 2,400.
void BM_WindowWorstFrame(benchmark::State& state, Kind kind, bool crowd) {
    const std::string missing = Missing();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    for (auto _ : state) {
        Window window(kind, crowd);  // nothing decoded yet, as at launch
        double atLaunch = 0.0;
        if (!window.opened || !window.RunUntil(GameScenes::MenuScene, atLaunch)) {
            state.SkipWithError("the menu did not open in the window");
            return;
        }
        double worst = 0.0;
        window.Settle(worst);
        for (int round = 0; round < 20; ++round) {
            const bool played =
                window.Tap("NewGameButton") && window.RunUntil(GameScenes::GameplayScene, worst);
            window.Settle(worst);
            const bool back = played && window.Tap("PauseButton");
            window.Settle(worst);
            if (!back || !window.Tap("PauseMenu/Panel/MenuButton") ||
                !window.RunUntil(GameScenes::MenuScene, worst)) {
                state.SkipWithError("menu -> night -> menu did not play through");
                return;
            }
            window.Settle(worst);
        }
        state.counters["worst_frame_ms"] = worst;
        std::printf(
            "window worst frame, %s renderer, %s, 20 rounds of menu -> night -> menu: "
            "%.1f ms (goal: %.1f or less)\n",
            engine::RendererChoice::Name(kind), crowd ? "2,400 guests" : "the shipped guests",
            worst, crowd ? 33.0 : 16.7);
    }
}
BENCHMARK_CAPTURE(BM_WindowWorstFrame, software, Kind::Software, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowWorstFrame, accelerated, Kind::Accelerated, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowWorstFrame, software_crowd, Kind::Software, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowWorstFrame, accelerated_crowd, Kind::Accelerated, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
