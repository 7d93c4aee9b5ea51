#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "QuietOptions.h"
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
    for (const auto& row : rows) {
        EXPECT_EQ(e.Content().Resolve(row.reference).has_value(), row.allowed) << row.reference;
    }
    EXPECT_FALSE(e.Content().ReadText("../README.md").has_value());
}

// What is not a readable file inside the folder says why, whichever way it is not there.
TEST(Assets, AFileThatIsNotThereSaysWhy) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "partydoor_assets_why";
    fs::remove_all(root);
    fs::create_directories(root / "pictures");
    std::ofstream(root / "pictures/door.svg") << "<svg/>";
    fs::create_symlink("gone.svg", root / "pictures/dangling.svg");
    fs::create_symlink("door.svg", root / "pictures/linked.svg");
    engine::Engine e(QuietOptions(root));
    const struct {
        const char* reference;
        const char* problem;  // empty: the file is found
    } rows[] = {{"pictures/door.svg", ""},
                {"pictures/linked.svg", ""},
                {"pictures/window.svg", "missing"},
                {"sounds/door.ogg", "missing"},
                {"pictures/dangling.svg", "missing"},
                {"pictures/door.svg/inside.svg", "Not a directory"},
                {"pictures", "not a regular file"}};
    for (const auto& row : rows) {
        std::string problem;
        EXPECT_EQ(e.Content().ResolveFile(row.reference, problem).has_value(), *row.problem == 0)
            << row.reference;
        EXPECT_EQ(problem, row.problem) << row.reference;
    }
    fs::remove_all(root);
}

TEST(Assets, AsyncReadsCompleteOnALaterFrameAndFailuresAreLoggedOnce) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    std::optional<std::string> text;
    int missingCalls = 0;
    e.Content().LoadTextAsync("languages.json",
                              [&](std::optional<std::string> t) { text = std::move(t); });
    e.Content().LoadTextAsync("no/such.json",
                              [&](std::optional<std::string> t) { missingCalls += t ? 100 : 1; });
    EXPECT_FALSE(text.has_value());

    e.Frame(0.016f);

    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("selectable"), std::string::npos);
    EXPECT_EQ(missingCalls, 1);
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
    e.Content().RunAsync(
        [&e, &second] {
            // Work queued by work runs in the same pass, as the worker would have taken it.
            e.Content().RunAsync([] {}, [&second] { second = true; });
        },
        [] {});
    e.Content().LoadTextAsync("languages.json",
                              [&](std::optional<std::string> t) { text = std::move(t); });
    EXPECT_FALSE(text.has_value());

    e.Frame(0.016f);

    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("selectable"), std::string::npos);
    EXPECT_TRUE(second);
}

TEST(Assets, FilesServedElsewhereExistButCannotBeReadHere) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    e.Content().ServeElsewhere({"pictures/far/away.svg"});

    EXPECT_TRUE(e.Content().Exists("pictures/far/away.svg"));
    EXPECT_TRUE(e.Content().Exists("./pictures//far/away.svg"));
    EXPECT_FALSE(e.Content().Exists("pictures/far/other.svg"));
    EXPECT_FALSE(e.Content().Exists("../pictures/far/away.svg"));
    EXPECT_TRUE(e.Content().Exists("scenes/menu.json"));
    EXPECT_FALSE(e.Content().ReadText("pictures/far/away.svg").has_value());
}

}  // namespace
