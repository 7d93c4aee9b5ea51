#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "app/TestPack.h"
#include "engine/Engine.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/ScriptRunner.h"
#include "scenes/GameBoot.h"

// Two games in one process, each on an engine of its own: played side by side, a frame of one
// and then a frame of the other, each prints and saves what it does when it plays alone.
namespace {

namespace fs = std::filesystem;

// A headless game on the test pack with a data folder of its own, its script played one step at
// a time, each step running at most one frame (a wait is its frames one by one, as the script's
// own wait counts them).
class SteppedGame {
  public:
    SteppedGame(const fs::path& data, std::uint32_t seed, const std::string& script)
        : _data(data), _host({}), _script(script) {
        fs::create_directories(data);
        BootOptions options;
        options.engine.contentRoot = TestPack();
        options.engine.seed = seed;
        options.engine.host = &_host;
        options.engine.logFile = data / "partydoor.log";
        options.engine.logToStderr = false;
        options.engine.makePreferences = [data](engine::Log& log) {
            return std::make_unique<engine::FilePreferenceStore>(data, log);
        };
        options.ads = SimulatedAds::Mode::Play;
        _game = std::make_unique<GameBoot>(std::move(options));
        std::string error;
        EXPECT_TRUE(_game->OpenStart(error)) << error;
        _runner = std::make_unique<engine::ScriptRunner>(_game->Engine(), _out, _err);
    }

    // Plays the next step; false once the script is over.
    bool Step() {
        engine::Clock& clock = _game->Engine().Time();
        if (_waitUntil > 0.0) {
            if (clock.UnscaledTime() < _waitUntil - 1e-6) {
                return Execute("frames 1");
            }
            _waitUntil = 0.0;
        }
        std::string line;
        if (!std::getline(_script, line)) {
            return false;
        }
        std::istringstream words(line);
        std::string command;
        double seconds = 0.0;
        if (words >> command && command == "wait" && words >> seconds) {
            _waitUntil = clock.UnscaledTime() + seconds;
            return true;
        }
        return Execute(line);
    }

    // Plays the whole script at once.
    void PlayAlone() {
        std::istringstream script(_script.str());
        _runner->Run(script, "script");
    }

    std::string Printed() const { return _out.str() + _err.str(); }
    std::string Saved() const { return Read(engine::FilePreferenceStore::FileName); }
    std::string Logged() const { return Read("partydoor.log"); }

  private:
    std::string Read(const std::string& file) const {
        std::ifstream in(_data / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Execute(const std::string& line) {
        std::string error;
        const bool done = _runner->Execute(line, error);
        EXPECT_TRUE(done) << line << ": " << error;
        return done;
    }

    fs::path _data;
    engine::HeadlessHost _host;
    std::istringstream _script;
    std::ostringstream _out;
    std::ostringstream _err;
    std::unique_ptr<GameBoot> _game;
    std::unique_ptr<engine::ScriptRunner> _runner;
    double _waitUntil = 0.0;
};

// Into a night past the guided one: a guest let in, the night to its end with the next guest
// sent away, the results saved and the shop open.
const std::string kNight =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\ndump\n"
    "tap EntryButton\nwait 5\ndump\nwait 50\ntap EndButton\nwait 5\ndump\n"
    "tap CompleteDayPanel/Panel/NextDayButton\nwait 2\ndump\n";
// A new game, its guided night begun, back to the menu through the pause menu.
const std::string kNewGame =
    "wait 0.5\ndump\ntap NewGameButton\nwait 3\ndump\ntap PauseButton\n"
    "tap PauseMenu/Panel/MenuButton\nwait 0.5\ndump\n";

// The same lines, or the first that differs, cut short.
void ExpectSameLines(const std::string& beside, const std::string& alone) {
    std::istringstream a(beside);
    std::istringstream b(alone);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return;
        }
        if (moreA != moreB || lineA != lineB) {
            ADD_FAILURE() << "line " << line << " differs: side by side\n  " << lineA.substr(0, 300)
                          << "\nalone\n  " << lineB.substr(0, 300);
            return;
        }
    }
}

void StorePastTutorial(const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / engine::FilePreferenceStore::FileName)
        << R"({"Progress": "{\"Session\":{\"Gold\":42,\"CurrentNight\":0},)"
           R"(\"Tutor\":{\"IsPassed\":true}}"})";
}

TEST(SideBySide, TwoGamesPlayedFrameByFramePrintAndSaveWhatEachDoesAlone) {
    const fs::path folder = game_process::FreshFolder();
    struct Played {
        std::string printed;
        std::string saved;
        std::string logged;
    };
    const auto alone = [&](const std::string& name, std::uint32_t seed, const std::string& script,
                           bool pastTutorial) {
        const fs::path data = folder / name;
        if (pastTutorial) {
            StorePastTutorial(data);
        }
        SteppedGame game(data, seed, script);
        game.PlayAlone();
        return Played{game.Printed(), game.Saved(), game.Logged()};
    };
    const Played night = alone("night", 3, kNight, true);
    const Played newGame = alone("new", 1, kNewGame, false);

    StorePastTutorial(folder / "night-beside");
    SteppedGame first(folder / "night-beside", 3, kNight);
    SteppedGame second(folder / "new-beside", 1, kNewGame);
    for (bool going = true; going;) {
        const bool a = first.Step();
        const bool b = second.Step();
        going = a || b;
    }

    ExpectSameLines(first.Printed(), night.printed);
    ExpectSameLines(first.Saved(), night.saved);
    ExpectSameLines(second.Printed(), newGame.printed);
    ExpectSameLines(second.Saved(), newGame.saved);
    ExpectSameLines(first.Logged(), night.logged);
    ExpectSameLines(second.Logged(), newGame.logged);
    EXPECT_NE(night.printed, newGame.printed);
    EXPECT_NE(night.saved.find(R"(\"CurrentNight\":1)"), std::string::npos)
        << "the night was not played to its save";
}

}  // namespace
