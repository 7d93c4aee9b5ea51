// What a night costs: the CPU of one rendered gameplay frame with a guest walking, the large
// passport open and a decoration in every slot (the swing swinging) at the default 540x960 window
// with the software renderer (goal: 1 ms or less);
// a headless five-night run of 300 s of game time played by a simple door keeper (goal: at least
// 3000 times faster than real time, so under 0.1 s), in this process and as a whole game process
// playing the recorded five-night script; and the peak memory of a process playing a night in the
// window (goal: 35 MB or less).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/platform/sdl/RasterFile.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "hud/PassportMB.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"
#include "shop/ItemsManager.h"

#include "TimedRun.h"

namespace {

namespace fs = std::filesystem;
constexpr float Step = 1.0f / 60.0f;
constexpr double GoalSeconds = 0.1;  // five nights, headless, at the default step

// A saved run past the guided night, so the scene starts in the shop, with a decoration bought and
// shown in each of the seven slots.
const char* const PastTheTutorial =
    R"({"Session":{"Gold":40,"CurrentNight":0},"Shop":{"Items":[)"
    R"({"ID":"BannerItem1","PurchasedIndices":[1],"SaveIndex":1},)"
    R"({"ID":"BannerItem2","PurchasedIndices":[2],"SaveIndex":2},)"
    R"({"ID":"BackgroundItem","PurchasedIndices":[1],"SaveIndex":1},)"
    R"({"ID":"WindowItem","PurchasedIndices":[1],"SaveIndex":1},)"
    R"({"ID":"SpeakerItem","PurchasedIndices":[1],"SaveIndex":1},)"
    R"({"ID":"SwingingItem","PurchasedIndices":[1],"SaveIndex":1},)"
    R"({"ID":"HeadshakerItem","PurchasedIndices":[1],"SaveIndex":1}]},"Tutor":{"IsPassed":true}})";

// The game over its own content, without advertisements, from a run past the guided night; with
// `window`, in an offscreen window as the desktop runs it.
struct Game {
    explicit Game(bool window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::EngineOptions options;
        options.contentRoot = PARTYDOOR_SOURCE_DIR "/content";
        options.logToStderr = false;
        options.makePreferences = [](engine::Log&) {
            auto store = std::make_unique<engine::MemoryPreferenceStore>();
            store->Write(SaveLoad::Key, PastTheTutorial);
            return store;
        };
        e = std::make_unique<engine::Engine>(options);
        if (window) {
            std::string error;
            opened = platform.Open(error);
            platform.SetRasterFolder(engine::RasterFile::BesideTheProgram());
        }
        GameScenes::Register(*e, GameOptions{true});
        opened = (opened || !window) && e->Scenes().OpenNow(GameScenes::StartScene);
        drawn = window;
    }
    void Frame(bool force = false) {
        e->Frame(Step);
        if (drawn) {
            platform.DrawFrame(*e, force);
        }
    }
    // The object at a path of names from a root of the active scene ("Gameplay/WinPanel"). Only
    // the roots are looked at for the first name, as a player only looks at what is on screen: a
    // search of the whole scene for a root of another scene ("MainMenu" in the gameplay) would
    // cost the run more than the game's own frame.
    engine::SceneObject* Find(const std::string& path) {
        const engine::Scene* active = e->Scenes().Active();
        const std::size_t slash = path.find('/');
        const std::string_view rootName = std::string_view(path).substr(0, slash);
        engine::SceneObject* root = nullptr;
        for (std::size_t i = 0; active != nullptr && i < active->Roots().size(); ++i) {
            if (active->Roots()[i]->Name() == rootName) {
                root = active->Roots()[i].get();
                break;
            }
        }
        return root == nullptr || slash == std::string::npos
                   ? root
                   : root->FindPath(path.substr(slash + 1));
    }
    bool Shown(const char* path) {
        const engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    bool Click(const char* path) {
        engine::SceneObject* object = Find(path);
        engine::Button* button =
            object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr || !object->ActiveInHierarchy()) {
            return false;
        }
        button->Click();
        return true;
    }
    // From the menu into the gameplay scene, which opens in the shop.
    bool ReachTheShop() {
        for (int i = 0; i < 600 && !Shown("Gameplay/ShopPanel"); ++i) {
            Frame();
            if (Shown("MainMenu/ContinueButton")) {
                Click("MainMenu/ContinueButton");
            }
        }
        return Shown("Gameplay/ShopPanel");
    }
    // One step of a door keeper who knows every guest: the guest at the door gets what it asks
    // for and is let in when true, sent away when false; the results lead to the shop and the
    // shop to the next night.
    void Keep() {
        auto* door = static_cast<GamePlayController*>(EntryPoint::Controller());
        if (Click("Gameplay/CompleteDayPanel/Panel/NextDayButton") ||
            Click("Gameplay/ShopPanel/NextDayButton") || door == nullptr) {
            return;
        }
        if (door->IsGuestAtDoor() && door->IsPlay()) {
            for (const TreatType treat : door->TreatRequest()) {
                door->SetTreat(treat);
            }
            door->CurrentGuest()->IsTrue ? door->GoToParty() : door->GoToExite();
        }
    }

    std::unique_ptr<engine::Engine> e;
    engine::SdlPlatform platform;
    bool opened = false;
    bool drawn = false;
};

void BM_GameplayFrameCpu(benchmark::State& state) {
    Game game(true);
    if (!game.opened || !game.ReachTheShop()) {
        state.SkipWithError("the gameplay scene did not open");
        return;
    }
    GamePlayController& door = static_cast<GamePlayController&>(*EntryPoint::Controller());
    EntryPoint::Instance()->Refs.ItemsManager->HideBuy();  // as a night start does
    door.RestartDay();  // the night runs at once, a guest hopping to the door
    for (int i = 0; i < 120; ++i) {
        game.Frame(true);  // every picture and text is ready
    }
    PassportMB& passport = *EntryPoint::Instance()->Refs.PasportView;
    for (auto _ : state) {
        if (!door.IsMove()) {
            state.PauseTiming();
            door.IsPlay() && door.CurrentGuest() ? door.GoToExite() : door.RestartDay();
            passport.Open();
            state.ResumeTiming();
        }
        game.Frame();  // as the window draws it: what changed
    }
}
BENCHMARK(BM_GameplayFrameCpu)->Unit(benchmark::kMillisecond);

void BM_HeadlessFiveNights(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(false);
        long long frames = 0;
        while (!game.Shown("Gameplay/WinPanel") && frames < 5 * 60 * 60 * 3) {
            game.Frame();
            game.Keep();
            if (game.Shown("MainMenu/ContinueButton")) {
                game.Click("MainMenu/ContinueButton");
            }
            ++frames;
        }
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double played = static_cast<double>(frames) * Step;
        if (!game.Shown("Gameplay/WinPanel")) {
            state.SkipWithError("the run did not reach the win panel");
            return;
        }
        state.counters["game_s"] = played;
        state.counters["real_s"] = real;
        state.counters["x_realtime"] = played / real;
        state.SetLabel(real <= GoalSeconds ? "goal 0.1 s: met" : "goal 0.1 s: over");
    }
}
BENCHMARK(BM_HeadlessFiveNights)->Unit(benchmark::kMillisecond)->Iterations(3);

// The recorded five-night run (tests/fixtures/scripts/five_nights.pd, seed 1, advertisements
// shown) without its dumps but the last, which shows the win; and the game time its waits, frames
// and taps play at the default step.
std::string FiveNightScript(double& gameSeconds) {
    std::ifstream in(PARTYDOOR_SOURCE_DIR "/tests/fixtures/scripts/five_nights.pd");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::size_t lastDump = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "dump") {
            lastDump = i;
        }
    }
    std::string script;
    gameSeconds = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string command;
        double amount = 0.0;
        words >> command >> amount;
        if (command == "dump" && i != lastDump) {
            continue;
        }
        gameSeconds += command == "wait"                      ? amount
                       : command == "frames"                  ? amount * Step
                       : command == "tap" || command == "key" ? Step
                                                              : 0.0;
        script += lines[i] + "\n";
    }
    return script;
}

// A whole game process, from its start to its exit, playing five nights headless at the default
// step on a new data folder, its saves written to the disk as a player's are.
void BM_HeadlessFiveNightsProcess(benchmark::State& state) {
    const fs::path scratch =
        fs::temp_directory_path() / ("partydoor-five-nights-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    double played = 0.0;
    { std::ofstream(scratch / "five_nights.pd") << FiveNightScript(played); }
    std::vector<double> reals;
    int run = 0;
    for (auto _ : state) {
        const std::string data = (scratch / ("data-" + std::to_string(run++))).string();
        const std::string script = (scratch / "five_nights.pd").string();
        const std::string output = (scratch / "out").string();
        const timed_run::Run ran = timed_run::Spawn(
            {PARTYDOOR_BINARY, "--headless", "--script", script, "--data-dir", data}, output);
        reals.push_back(ran.wallMs / 1000.0);
        if (ran.wallMs < 0.0 ||
            ran.output.find(R"({"path":"Gameplay/WinPanel","visible":true)") == std::string::npos) {
            state.SkipWithError("the game process did not reach the win panel");
            break;
        }
    }
    std::sort(reals.begin(), reals.end());
    const double real = reals.empty() ? 0.0 : reals[reals.size() / 2];
    state.counters["game_s"] = played;
    state.counters["real_s"] = real;  // the median run
    state.counters["x_realtime"] = real > 0.0 ? played / real : 0.0;
    state.SetLabel(real <= GoalSeconds ? "goal 0.1 s: met" : "goal 0.1 s: over");
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_HeadlessFiveNightsProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(7);

// Plays a night in the window from the shop and writes the process's peak memory (kilobytes,
// -1 when the night did not play) to `channel`; the exit code says whether it was written.
int NightPeakChild(int channel) {
    long peak = -1;
    {
        Game game(true);
        if (game.opened && game.ReachTheShop()) {
            game.Click("Gameplay/ShopPanel/NextDayButton");
            for (int i = 0; i < 70 * 60 && !game.Shown("Gameplay/CompleteDayPanel"); ++i) {
                game.Frame();
                game.Keep();
            }
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            peak = usage.ru_maxrss;
        }
    }
    const ssize_t written = write(channel, &peak, sizeof peak);
    return written == sizeof peak ? 0 : 1;
}

constexpr const char* NightPeakFlag = "--night-peak-child";

// In a new process of its own (this program started again), so that the figure is that of a game
// and nothing else: a child only forked would count as its own the pages the benchmarks before it
// left in this process.
void BM_NightPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execl("/proc/self/exe", "gameplay_bench", NightPeakFlag, fd.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        long peak = -1;
        const ssize_t got = read(channel[0], &peak, sizeof peak);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof peak || peak < 0) {
            state.SkipWithError("the night did not play in the window");
            return;
        }
        state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
    }
}
BENCHMARK(BM_NightPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == NightPeakFlag) {
        return NightPeakChild(std::atoi(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
