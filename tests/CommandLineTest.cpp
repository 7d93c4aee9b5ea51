/*
 * Checks CommandLine::Parse from both sides: what it fills in and accepts, and the exact line it
 * gives for a wrong argument. Each parse starts with fresh options and an empty error, so no
 * result leaks from one case into the next. The accepted and refused tables belong together, since
 * many of their rows stand on the two sides of the same limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// Mixes the two spellings of a value, joined by an equals sign as in --dt=0.02 and as a separate
// argument as in --seed 42. The startup report is the one option expected to stay off, because it
// is refused together with --headless.
TEST(CommandLine, ReadsEveryOption) {
    const std::vector<std::string> args{"--headless", "--script", "play.pd",           "--dt=0.02",
                                        "--seed",     "42",       "--data-dir",        "/tmp/pd",
                                        "--content",  "pack",     "--device-language", "pt",
                                        "--no-ads"};
    CommandLineOptions options;
    std::string error;

    const bool ok = CommandLine::Parse(args, options, error);

    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "play.pd");
    EXPECT_FLOAT_EQ(options.dt, 0.02f);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.dataDir, "/tmp/pd");
    EXPECT_EQ(options.content, "pack");
    EXPECT_EQ(options.deviceLanguage, "pt");
    EXPECT_TRUE(options.noAds);
    EXPECT_FALSE(options.reportStartup);
}

// An empty command line is valid. The seed must have no value at all, which differs from a seed of
// 0, since 0 is a seed the user may ask for. Empty strings likewise mark choices that were not
// made, while the time step has a real default of one sixtieth of a second.
TEST(CommandLine, DefaultsLeaveThePlatformToChoose) {
    CommandLineOptions options;
    std::string error;

    ASSERT_TRUE(CommandLine::Parse({}, options, error)) << error;

    EXPECT_FALSE(options.headless);
    EXPECT_FLOAT_EQ(options.dt, 1.0f / 60.0f);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.content.empty());
    EXPECT_TRUE(options.deviceLanguage.empty());
    EXPECT_TRUE(options.renderer.empty());
}

// Run without --headless, which does not go with a choice of renderer.
TEST(CommandLine, RendererNamesTheWindowsChoice) {
    for (const std::string name : {"software", "accelerated"}) {
        CommandLineOptions options;
        std::string error;

        ASSERT_TRUE(CommandLine::Parse({"--renderer", name}, options, error)) << error;

        EXPECT_EQ(options.renderer, name);
    }
}

TEST(CommandLine, AcceptsTheEdgesOfEachValue) {
    // The limits themselves are accepted: a time step of exactly 1, and seeds 0 and 4294967295,
    // the largest 32-bit unsigned number. A single dash counts as a value for --script, in both
    // spellings. Each row needs at least one argument, because the failure message reads args[0].
    const std::vector<std::vector<std::string>> cases{
        {"--headless", "--script", "-"},
        {"--headless", "--script=-", "--dt", "1"},
        {"--seed", "0"},
        {"--seed", "4294967295"},
        {"--report-startup", "--data-dir", "d"},
        {"--help", "--headless"},  // help wins over what the rest would need
        {"-h", "--headless"},
        {"--version"},
        {"--verbose", "--headless", "--script", "-"},
        {"--ads", "fail"},
        {"--renderer", "software"},
        {"--renderer=accelerated", "--report-startup"},
    };
    for (const auto& args : cases) {
        CommandLineOptions options;
        std::string error;

        EXPECT_TRUE(CommandLine::Parse(args, options, error)) << args[0] << ": " << error;
    }
}

TEST(CommandLine, WrongArgumentGivesOneLine) {
    // Each row pairs arguments with the whole expected message, so a change of wording in the
    // parser must be made here too. An argument such as --no-ads is not taken as the value of
    // --data-dir, whereas -1 is taken as the seed and then refused for its range. The seed
    // 4294967296 is one past the limit, and 12abc shows that a number followed by other text is
    // refused. The rows with --headless cover options that are valid alone but not in that
    // combination.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--foo"}, "partydoor: unknown option '--foo' (see --help)"},
        {{"--foo=1"}, "partydoor: unknown option '--foo' (see --help)"},
        {{"-x"}, "partydoor: unexpected argument '-x' (see --help)"},
        {{"--ads", "maybe"},
         "partydoor: option '--ads' wants play, complete, close or fail, not 'maybe'"},
        {{"extra"}, "partydoor: unexpected argument 'extra' (see --help)"},
        {{"--no-ads=yes"}, "partydoor: option '--no-ads' takes no value (see --help)"},
        {{"--seed"}, "partydoor: option '--seed' needs a value (see --help)"},
        {{"--data-dir", "--no-ads"}, "partydoor: option '--data-dir' needs a value (see --help)"},
        {{"--content="}, "partydoor: option '--content' needs a value (see --help)"},
        {{"--dt", "fast"},
         "partydoor: option '--dt' wants seconds above 0 and at most 1, not 'fast'"},
        {{"--dt", "0"}, "partydoor: option '--dt' wants seconds above 0 and at most 1, not '0'"},
        {{"--dt", "2"}, "partydoor: option '--dt' wants seconds above 0 and at most 1, not '2'"},
        {{"--dt", "inf"},
         "partydoor: option '--dt' wants seconds above 0 and at most 1, not 'inf'"},
        {{"--seed", "-1"},
         "partydoor: option '--seed' wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"},
         "partydoor: option '--seed' wants a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "12abc"},
         "partydoor: option '--seed' wants a whole number from 0 to 4294967295, not '12abc'"},
        {{"--headless"},
         "partydoor: --headless needs --script FILE (or - for standard input) (see --help)"},
        {{"--script", "a.pd"}, "partydoor: --script works only with --headless (see --help)"},
        {{"--headless", "--script", "a.pd", "--report-startup"},
         "partydoor: --report-startup measures the window; it does not go with --headless"},
        {{"--renderer", "gpu"},
         "partydoor: option '--renderer' wants software or accelerated, not 'gpu'"},
        {{"--renderer"}, "partydoor: option '--renderer' needs a value (see --help)"},
        {{"--headless", "--script", "a.pd", "--renderer", "software"},
         "partydoor: --renderer picks the window's renderer; it does not go with --headless"},
    };
    for (const auto& [args, message] : cases) {
        CommandLineOptions options;
        std::string error;

        const bool ok = CommandLine::Parse(args, options, error);

        // The expected message is printed on failure to tell which row was wrongly accepted.
        EXPECT_FALSE(ok) << message;
        EXPECT_EQ(error, message);
        // Given the equality above, this also guards the table: a row whose expected message held
        // a line break would fail here.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
