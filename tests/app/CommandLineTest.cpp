#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    fs::path folder;
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game binary in a fresh folder, with `input` on standard input; `env` adds or
// overrides variables such as SDL_VIDEODRIVER.
Outcome RunGame(const std::string& args, const std::string& input = "",
                const std::string& env = "") {
    // One folder per test, so that tests run side by side do not share files.
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("partydoor-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "in") << input;
    const std::string command = "cd '" + folder.string() +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env +
                                " '" PARTYDOOR_BINARY "' " + args + " < in > out 2> err";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.folder = folder;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(folder / "out");
    outcome.err = ReadAll(folder / "err");
    return outcome;
}

TEST(PartydoorProcess, AnswersWithTheRightCodeAndOneLine) {
    struct Case {
        std::string args;
        int code;
        std::string out;  // start of standard output
        std::string err;  // all of standard error
    };
    const std::vector<Case> cases{
        {"--help", 0, "usage: partydoor", ""},
        {"--version", 0, std::string("partydoor ") + PARTYDOOR_VERSION + "\n", ""},
        {"--foo", 2, "", "partydoor: unknown option '--foo' (see --help)\n"},
        {"--seed x", 2, "",
         "partydoor: option '--seed' wants a whole number from 0 to 4294967295, not 'x'\n"},
        {"--headless", 2, "",
         "partydoor: --headless needs --script FILE (or - for standard input) (see --help)\n"},
        {"--headless --script missing.pd --data-dir data", 2, "",
         "partydoor: cannot read the script 'missing.pd'\n"},
        {"--headless --script - --data-dir data --content nowhere", 2, "",
         "partydoor: no content folder at 'nowhere'\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunGame(c.args);

        EXPECT_EQ(outcome.code, c.code) << c.args;
        EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out) << c.args;
        EXPECT_EQ(outcome.err, c.err) << c.args;
    }
}

TEST(PartydoorProcess, WithoutADisplayPointsToHeadlessPlay) {
    const Outcome outcome = RunGame("--data-dir data", "", "SDL_VIDEODRIVER=nosuchdriver");

    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("partydoor: no display available ("), std::string::npos)
        << outcome.err;
    const std::string hint = "); to play without a window use --headless --script FILE\n";
    ASSERT_GE(outcome.err.size(), hint.size());
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - hint.size()), hint);
}

TEST(PartydoorProcess, PlaysAScriptFromStandardInput) {
    const Outcome outcome =
        RunGame("--headless --script - --data-dir data", "frames 2\ndump\nquit\n");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one dump, one line";
    const auto dump = nlohmann::ordered_json::parse(outcome.out, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << outcome.out;
    EXPECT_TRUE(dump.contains("scene"));
    EXPECT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(fs::exists(outcome.folder / "data/partydoor.log"));
}

TEST(PartydoorProcess, BadScriptLineStopsWithCode2) {
    const Outcome outcome =
        RunGame("--headless --script - --data-dir data", "frames 1\njump\ndump\n");

    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("stdin:2: unknown command 'jump'\n"), std::string::npos)
        << outcome.err;
}

}  // namespace
