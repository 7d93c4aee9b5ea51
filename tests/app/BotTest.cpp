#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "app/TestPack.h"

namespace {

namespace fs = std::filesystem;

struct BotRun {
    int code = -1;
    std::string out;
    std::string err;
    double seconds = 0;
};

// Runs the bot in a folder of its own with `args` after the test pack's content and data folder.
BotRun RunBot(const std::string& args) {
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("partydoor-bot-" + std::to_string(getpid()) + "-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "cd '" + folder.string() +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PARTYDOOR_BOT
                                "' --game '" PARTYDOOR_BINARY "' --content '" +
                                TestPack().string() + "' --data-dir data " + args +
                                " > out 2> err < /dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    BotRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = game_process::ReadAll(folder / "out");
    run.err = game_process::ReadAll(folder / "err");
    return run;
}

TEST(Bot, WinsAWholeRunOfTheTestPackFromANewGame) {
    const BotRun run = RunBot("--seed 1");

    EXPECT_EQ(run.code, 0) << run.out << run.err;
    // One line per night, the wallet never below the bullies' next demand, then "won".
    const std::regex night(R"(night (\d): [+-]\d+, wallet (-?\d+))");
    std::istringstream lines(run.out);
    std::string line;
    for (int expected = 1; expected <= 5; ++expected) {
        ASSERT_TRUE(std::getline(lines, line)) << run.out;
        std::smatch found;
        ASSERT_TRUE(std::regex_match(line, found, night)) << line;
        EXPECT_EQ(std::stoi(found[1]), expected);
        EXPECT_GE(std::stoi(found[2]), 0) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "won");
    EXPECT_FALSE(std::getline(lines, line)) << "more after the end: " << line;
}

// The bot never hangs: a game that does not answer, or a run that does not end within the step
// limit, stops it with a message and exit code 1.
TEST(Bot, GivesUpWithAMessageRatherThanHanging) {
    const fs::path silent = fs::path(::testing::TempDir()) / "partydoor-silent-game";
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 60\n";
    fs::permissions(silent, fs::perms::owner_all);
    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : {Case{"--game '" + silent.string() + "' --timeout 1", "no answer"},
                          Case{"--steps 3", "no end after 3 steps"}}) {
        const BotRun run = RunBot(c.args);
        EXPECT_EQ(run.code, 1) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.out.find("won"), std::string::npos) << c.args;
        EXPECT_LT(run.seconds, 20.0) << c.args;
    }
}

}  // namespace
