/*
 * Exercises the content access of an engine: which references resolve, what reason is given when
 * one does not, and when loads complete. The link and size cases build a pack in a temporary
 * folder, while the other tests use the project's own content folder. Asynchronous loads hand over
 * their results while a frame runs, so those tests look at the results both before and after a
 * call of Frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QuietOptions.h"
#include "TempFolder.h"
#include "engine/Engine.h"

namespace {

TEST(Assets, RefusesReferencesThatLeaveTheContentFolder) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    const struct {
        const char* reference;
        bool allowed;
    } rows[] = {{"scenes/menu.json", true},
                {"pictures/../scenes/menu.json", true},
                {"", false},
                {"../README.md", false},
                {"/etc/passwd", false},
                {"scenes/../../README.md", false}};
    // Going up is allowed as long as the path stays inside: "pictures/../scenes/menu.json" comes
    // back to the root and goes down again, while "scenes/../../README.md" ends one level above
    // it.
    for (const auto& row : rows) {
        EXPECT_EQ(e.Content().Resolve(row.reference).has_value(), row.allowed) << row.reference;
    }
    EXPECT_FALSE(e.Content().ReadText("../README.md").has_value());
}

// A file is found at its real path, through plain folders or links that stay inside the pack;
// each other case says why not.
TEST(Assets, AFileResolvesToItsRealPathOrSaysWhyNot) {
    namespace fs = std::filesystem;
    TempFolder temp;
    const fs::path pack = temp / "pack";
    fs::create_directories(pack / "voices/en");
    // A sibling of the pack, so a link to it leads to a file that does exist and is refused for
    // where it lies, not for being missing.
    fs::create_directories(temp / "outside");
    TempFolder::Put(pack / "voices/en/hello.ogg", "x");
    TempFolder::Put(temp / "outside/secret.ogg", "x");
    fs::create_directories(pack / "empty");
    fs::create_directory_symlink(pack / "voices/en", pack / "voices/english");
    fs::create_symlink(pack / "voices/en/hello.ogg", pack / "hello.ogg");
    fs::create_directory_symlink(temp / "outside", pack / "voices/far");
    // One byte more than 4 MiB, 4194305 bytes, to get the size refusal.
    TempFolder::Put(pack / "big.json", std::string(4 * 1024 * 1024 + 1, ' '));
    engine::Engine e(QuietOptions(pack));
    // Canonical, because the result is a path free of links, and the temporary folder may itself
    // be reached through one.
    const fs::path real = fs::canonical(pack / "voices/en/hello.ogg");
    const struct {
        const char* reference;
        const char* problem;  // empty when it resolves to `real`
    } rows[] = {{"voices/en/hello.ogg", ""},
                {"voices/english/hello.ogg", ""},
                {"hello.ogg", ""},
                {"voices/en/gone.ogg", "missing"},
                {"voices/xx/hello.ogg", "missing"},
                {"voices/en/hello.ogg/more.ogg", "Not a directory"},
                {"empty", "not a regular file"},
                {"voices/far/secret.ogg", "a link that leads outside the content folder"},
                {"big.json", "too large"}};
    for (const auto& row : rows) {
        std::string problem;
        const auto file = e.Content().ResolveFile(row.reference, problem);
        if (*row.problem == '\0') {
            EXPECT_EQ(file, real) << row.reference;
        } else {
            EXPECT_FALSE(file.has_value()) << row.reference;
            // A match at position 0 is a prefix test: the reason may go on with details after the
            // fixed words.
            EXPECT_EQ(problem.rfind(row.problem, 0), 0u) << row.reference << ": " << problem;
        }
    }
}

TEST(Assets, AsyncReadsCompleteOnALaterFrameAndFailuresAreLoggedOnce) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    std::optional<std::string> text;
    int missingCalls = 0;
    e.Content().LoadTextAsync("languages.json",
                              [&](std::optional<std::string> t) { text = std::move(t); });
    // A call without text adds 1 and a call with text adds 100, so a total of exactly 1 means one
    // call, and that one a failure.
    e.Content().LoadTextAsync("no/such.json",
                              [&](std::optional<std::string> t) { missingCalls += t ? 100 : 1; });
    // The callback must not run inside LoadTextAsync itself, even for a file that is there.
    EXPECT_FALSE(text.has_value());

    e.Frame(0.016f);

    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("selectable"), std::string::npos);
    EXPECT_EQ(missingCalls, 1);
    // Counts the lines instead of stopping at the first, since a failure reported twice is wrong
    // too.
    int logged = 0;
    for (const auto& line : e.Logger().Recent()) {
        logged += line.find("no/such.json") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
}

}  // namespace

namespace {

TEST(Assets, WithoutAWorkerLoadsRunOnTheMainThreadAndCompleteAtTheNextFrame) {
    engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
    options.loadingThread = false;
    options.deterministicLoads = false;  // no worker: loads are deterministic all the same
    engine::Engine e(options);
    std::optional<std::string> text;
    bool second = false;
    // The first function is the work and the second runs on completion. The inner job is queued
    // while the outer one is working, and its completion sets the flag.
    e.Content().RunAsync(
        [&e, &second] {
            // Work queued by work runs in the same pass, as the worker would have taken it.
            e.Content().RunAsync([] {}, [&second] { second = true; });
        },
        [] {});
    e.Content().LoadTextAsync("languages.json",
                              [&](std::optional<std::string> t) { text = std::move(t); });
    EXPECT_FALSE(text.has_value());

    // One frame has to finish everything: the outer job, the job it queued and the text load.
    e.Frame(0.016f);

    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("selectable"), std::string::npos);
    EXPECT_TRUE(second);
}

TEST(Assets, FilesServedElsewhereExistButCannotBeReadHere) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    e.Content().ServeElsewhere({"pictures/far/away.svg"});

    EXPECT_TRUE(e.Content().Exists("pictures/far/away.svg"));
    // The reference is normalised before the comparison, so a leading "./" and a doubled slash
    // still name the listed file.
    EXPECT_TRUE(e.Content().Exists("./pictures//far/away.svg"));
    EXPECT_FALSE(e.Content().Exists("pictures/far/other.svg"));
    // A reference that leaves the folder does not exist, though its tail matches the listed name.
    EXPECT_FALSE(e.Content().Exists("../pictures/far/away.svg"));
    EXPECT_TRUE(e.Content().Exists("scenes/menu.json"));
    // Existing is not the same as readable: callers must be ready for a file that exists but gives
    // no text.
    EXPECT_FALSE(e.Content().ReadText("pictures/far/away.svg").has_value());
}

}  // namespace
