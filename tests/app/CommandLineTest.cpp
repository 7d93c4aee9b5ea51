/*
 * Runs the real game program with different arguments and checks what a shell user would see: exit
 * code, standard output, standard error and the log in the data folder. Code 0 means the request
 * was carried out, 2 that the arguments or the script were refused, and 1 that no display could be
 * opened. Each run's relative data folder is looked up under the folder its Outcome names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameProcess.h"

namespace {

using game_process::Outcome;
using game_process::RunGame;
namespace fs = std::filesystem;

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
        // Only the start is compared, so the help text can grow without touching this case;
        // standard error must match in full.
        EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out) << c.args;
        EXPECT_EQ(outcome.err, c.err) << c.args;
    }
}

TEST(PartydoorProcess, WithoutADisplayPointsToHeadlessPlay) {
    const Outcome outcome = RunGame("--data-dir data", "", "SDL_VIDEODRIVER=nosuchdriver");

    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("partydoor: no display available ("), std::string::npos)
        << outcome.err;
    // The text between the opening bracket and this ending comes from the system and may vary, so
    // the two ends are checked separately.
    const std::string hint = "); to play without a window use --headless --script FILE\n";
    // Without this guard a shorter message would make the unsigned subtraction below wrap round,
    // and substr would throw.
    ASSERT_GE(outcome.err.size(), hint.size());
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - hint.size()), hint);
}

// The window says once in its log which renderer it draws with, and why; the flag decides.
TEST(PartydoorProcess, TheWindowLogsTheRendererItDrawsWith) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "renderer: software (the offscreen video driver has no screen)\n"},
        {"--renderer software", "renderer: software (asked for with --renderer software)\n"},
    };
    for (const auto& [flag, line] : cases) {
        const Outcome outcome =
            RunGame("--report-startup --data-dir data " + flag, "", "SDL_VIDEODRIVER=offscreen");

        ASSERT_EQ(outcome.code, 0) << flag << ": " << outcome.err;
        EXPECT_EQ(outcome.out.rfind("startup: ", 0), 0u) << outcome.out;
        const std::string log = game_process::ReadAll(outcome.folder / "data/partydoor.log");
        const std::size_t at = log.find("renderer: ");
        ASSERT_NE(at, std::string::npos) << log;
        // The expected line includes its newline, so extra words after the reason would fail too.
        EXPECT_EQ(log.substr(at, line.size()), line);
        // Searching from one past the first match finds any second entry. The "--renderer
        // software" inside the reason has no colon and does not count.
        EXPECT_EQ(log.find("renderer: ", at + 1), std::string::npos) << "logged once";
    }
}

TEST(PartydoorProcess, PlaysAScriptFromStandardInput) {
    const Outcome outcome =
        RunGame("--headless --script - --data-dir data", "frames 2\ndump\nquit\n");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    ASSERT_FALSE(outcome.out.empty());
    // The first newline must also be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one dump, one line";
    // Parsing without exceptions turns bad JSON into a discarded value, so the next check fails
    // with the output shown instead of throwing.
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
    // The dump after the bad second line must not run, so nothing is printed.
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("stdin:2: unknown command 'jump'\n"), std::string::npos)
        << outcome.err;
}

}  // namespace
