#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "app/InProcessGame.h"
#include "app/TestPack.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// What a run leaves to be read: its exit code, what it printed, and the files it wrote.
struct Played {
    int code = -1;
    std::string out;
    std::string err;
    std::string preferences;
    std::string log;
    std::string screenshot;
};

Played Read(const game_process::Outcome& outcome) {
    return {outcome.code,
            outcome.out,
            outcome.err,
            game_process::ReadAll(outcome.folder / "data/preferences.json"),
            game_process::ReadAll(outcome.folder / "data/partydoor.log"),
            game_process::ReadAll(outcome.folder / "shot.png")};
}

// The scripted-play tests run the game inside the test process; each case here is played by the
// binary and in the process, which must answer alike to the byte and leave no engine behind.
TEST(InProcessGame, PrintsSavesAndExitsAsTheBinaryDoes) {
    struct Case {
        const char* what;
        std::string args;
        std::string script;
        std::string preferences;
    };
    const std::string pack = " --content '" + TestPack().string() + "'";
    const std::string pastTutorial =
        R"({"Progress":"{\"Session\":{\"Gold\":42,\"CurrentNight\":1},\"Tutor\":{\"IsPassed\":true}}"})";
    const std::vector<Case> cases{
        {"the test pack: into the night, a volume saved, a picture taken",
         "--headless --script - --seed 1 --data-dir data" + pack,
         "wait 1\ntap NewGameButton\nwait 2\ndump\ntap PauseButton\nwait 1\n"
         "tap PauseMenu/Panel/MusicVolume/Minus\ndump\nscreenshot shot.png\n",
         ""},
        {"our own content, a stored run, another seed, language and ads",
         "--headless --script - --seed 3 --data-dir data --device-language ru --ads complete "
         "--dt 0.05",
         "wait 0.5\ndump\ntap ContinueButton\nwait 1\ndump\n", pastTutorial},
        {"a script file, the log on the terminal, no ads",
         "--headless --verbose --no-ads --data-dir data --script '" PARTYDOOR_SOURCE_DIR
         "/tests/fixtures/scripts/new_game_and_back.pd'",
         "", ""},
        {"a broken stored record", "--headless --script - --data-dir data" + pack,
         "wait 0.5\ndump\n", "{\"Progress\": \"{\\\"Sess"},
        {"a bad script line", "--headless --script - --data-dir data" + pack,
         "frames 1\ndump\njump\ndump\n", ""},
        {"content that does not pass its check",
         "--headless --script - --data-dir data --content '" PARTYDOOR_SOURCE_DIR
         "/tests/fixtures/content/broken_scenes'",
         "dump\n", ""},
        {"a script that is not there", "--headless --script missing.pd --data-dir data", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the next run: both runs of a test share its folder.
        const Played binary = Read(game_process::RunGame(c.args, c.script, "", c.preferences));
        const Played inProcess = Read(in_process::RunGame(c.args, c.script, c.preferences));
        EXPECT_EQ(engine::Engine::AtWork(), nullptr) << "the run's engine outlived it";

        EXPECT_EQ(inProcess.code, binary.code);
        EXPECT_EQ(inProcess.out, binary.out);
        EXPECT_EQ(inProcess.err, binary.err);
        EXPECT_EQ(inProcess.preferences, binary.preferences);
        EXPECT_EQ(inProcess.log, binary.log);
        EXPECT_TRUE(inProcess.screenshot == binary.screenshot) << "the pictures differ";
    }
}

}  // namespace
