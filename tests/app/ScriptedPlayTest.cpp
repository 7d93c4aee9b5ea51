/*
 * Plays the game through scripted command lines and judges it by its exit code, its output streams
 * and the files it leaves in the data folder. A script's `dump` writes one line of JSON to
 * standard output; DumpLines turns those lines into documents, in script order, and Visible
 * reduces a document to a set of object names. Tests that need a stored run first write a
 * preference file with SeededDataFolder, then start the game on that folder. Tests of faulty
 * content start it on a broken pack instead and expect exit code 2 with exact error lines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "app/InProcessGame.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Parses each output line on its own, so a line that is not JSON throws and fails the test. Empty
// output gives an empty vector, which is why callers check the size or the exit code before
// indexing.
std::vector<Json> DumpLines(const std::string& out) {
    std::vector<Json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        dumps.push_back(Json::parse(line));
    }
    return dumps;
}

// Names of the visible objects of a dump.
std::set<std::string> Visible(const Json& dump) {
    std::set<std::string> names;
    for (const auto& object : dump["objects"]) {
        if (object["visible"].get<bool>()) {
            // Only the last part of the path is kept: "Gameplay/TopBar/PauseButton" becomes
            // "PauseButton". A path without a slash stays whole, since npos + 1 wraps to 0.
            // Objects of the same name under different parents merge in the set, so count() tells
            // 0 or 1, not how many are shown.
            const std::string path = object["path"].get<std::string>();
            names.insert(path.substr(path.rfind('/') + 1));
        }
    }
    return names;
}

fs::path SeededDataFolder(const std::string& name, const std::string& preferences) {
    // One folder per process, so that two checkouts' tests never share one.
    const fs::path folder = fs::path(::testing::TempDir()) /
                            ("partydoor-data-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier call with the same name left, so that no stale backup or log file can
    // affect the run.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(folder / "preferences.json") << preferences;
    return folder;
}

TEST(ScriptedPlay, NewGameReachesGameplayAndThePauseMenuLeadsBack) {
    const auto outcome =
        in_process::RunGame("--headless --data-dir data --script '" PARTYDOOR_SOURCE_DIR
                            "/tests/fixtures/scripts/new_game_and_back.pd'");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::vector<Json> dumps = DumpLines(outcome.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "scenes/menu.json");
    const std::set<std::string> menu = Visible(dumps[0]);
    for (const char* name :
         {"NewGameButton", "SettingButton", "SoundButton", "UrlButton", "Title"}) {
        EXPECT_EQ(menu.count(name), 1u) << name;
    }
    EXPECT_EQ(menu.count("ContinueButton"), 0u);  // a first launch has no run to continue
    EXPECT_EQ(menu.count("Confirmation"), 0u);
    EXPECT_EQ(dumps[1]["scene"], "scenes/gameplay.json");
    EXPECT_EQ(Visible(dumps[1]).count("PauseButton"), 1u);
    EXPECT_EQ(dumps[2]["scene"], "scenes/menu.json");
}

TEST(ScriptedPlay, StoredRunPastTheTutorialCanBeContinued) {
    Json progress =
        Json::parse(R"({"Session":{"Gold":42,"CurrentNight":2},"Tutor":{"IsPassed":true}})");
    // The progress is stored as JSON text inside a JSON string, hence the inner dump(); passing
    // the object itself would nest it instead.
    const fs::path data = SeededDataFolder("continue", Json{{"Progress", progress.dump()}}.dump());

    const auto outcome =
        in_process::RunGame("--headless --script - --data-dir '" + data.string() + "'",
                            "wait 0.5\ndump\ntap ContinueButton\nwait 0.5\ndump\n");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::vector<Json> dumps = DumpLines(outcome.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Visible(dumps[0]).count("ContinueButton"), 1u);
    EXPECT_EQ(dumps[1]["scene"], "scenes/gameplay.json");
}

TEST(ScriptedPlay, StartOverIsSavedToDiskAndABrokenPreferenceFileIsKeptAside) {
    Json progress =
        Json::parse(R"({"Session":{"Gold":42,"CurrentNight":2},"Tutor":{"IsPassed":true}})");
    const fs::path data =
        SeededDataFolder("start-over", Json{{"Progress", progress.dump()}}.dump());

    // The seeded run has 42 gold and a passed tutorial, so the 10 gold and the unpassed tutorial
    // found below can only come from starting over.
    const auto first =
        in_process::RunGame("--headless --script - --data-dir '" + data.string() + "'",
                            "wait 0.5\ntap NewGameButton\ntap RefreshButton\nwait 0.5\n");
    ASSERT_EQ(first.code, 0) << first.err;
    // Two parses undo the double encoding: the file first, then the string under "Progress".
    const Json stored = Json::parse(game_process::ReadAll(data / "preferences.json"));
    const Json saved = Json::parse(stored["Progress"].get<std::string>());
    EXPECT_EQ(saved["Session"]["Gold"], 10);
    EXPECT_EQ(saved["Tutor"]["IsPassed"], false);

    std::ofstream(data / "preferences.json", std::ios::trunc)
        << "{\"Progress\": \"{\\\"Sess";  // torn file
    // The backup is spoilt too, so neither file holds a run that could be read back.
    std::ofstream(data / "preferences.json.bak", std::ios::trunc) << "not json either";
    const auto second = in_process::RunGame(
        "--headless --script - --data-dir '" + data.string() + "'", "wait 0.5\ndump\n");

    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(DumpLines(second.out)[0]["scene"], "scenes/menu.json");
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(data)) {
        // Matches the beginning of the name only, so whatever follows "unreadable" is free to
        // vary.
        keptAside = keptAside ||
                    entry.path().filename().string().rfind("preferences.json.unreadable", 0) == 0;
    }
    EXPECT_TRUE(keptAside);
    // Said in the log file, not on the terminal (that takes --verbose).
    EXPECT_NE(game_process::ReadAll(data / "partydoor.log").find("preferences.json.unreadable"),
              std::string::npos);
    EXPECT_EQ(second.err.find("preferences.json.unreadable"), std::string::npos) << second.err;
    // The counterpart of the check above: with --verbose a log message does reach standard error,
    // here the one for tapping the settings button.
    const auto verbose =
        in_process::RunGame("--headless --verbose --script - --data-dir '" + data.string() + "'",
                            "wait 0.5\ntap SettingButton\n");
    EXPECT_NE(verbose.err.find("Нажали настройки\n"), std::string::npos) << verbose.err;
}

TEST(ScriptedPlay, BrokenContentRefusesToStartWithOneLinePerProblem) {
    const auto outcome = game_process::RunGame(
        "--headless --script - --data-dir data --content '" PARTYDOOR_SOURCE_DIR
        "/tests/fixtures/content/broken_scenes'",
        "dump\n");

    // The script asks for a dump, yet standard output stays empty: the content is refused before a
    // single command runs.
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("scenes/menu.json: MainMenu.MainMenu.RefreshButton: the reference "
                               "@Confirmation/RefreshButton names no object\n"),
              std::string::npos)
        << outcome.err;
    // Both files' problems are expected from the same run, so loading must not stop at the first
    // one.
    EXPECT_NE(outcome.err.find("scenes/gameplay.json: not valid JSON\n"), std::string::npos)
        << outcome.err;
}

// Our own content with one file swapped for a broken one from tests/fixtures/content/layout_faults.
fs::path ContentWithFault(const std::string& fault) {
    const fs::path pack = fs::path(::testing::TempDir()) / ("partydoor-pack-" + fault);
    // The plain copy below reports an error on a file that already exists, so a pack left by an
    // earlier run has to go first.
    fs::remove_all(pack);
    fs::copy(PARTYDOOR_SOURCE_DIR "/content", pack, fs::copy_options::recursive);
    // Laid over the full copy: files of the same name are replaced, which needs
    // overwrite_existing, and the rest of the pack stays intact.
    fs::copy(fs::path(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/layout_faults") / fault, pack,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return pack;
}

TEST(ScriptedPlay, EachLayoutFaultRefusesToStartWithItsOwnLine) {
    // Each pair holds a fault's folder name and the message expected for it, without the
    // "scenes/gameplay.json: " in front, which the loop adds.
    const std::pair<const char*, const char*> faults[] = {
        {"misspelt_type",
         "Gameplay/MenuButton.components[0].type: unknown component type "
         "\"MenuButon\""},
        {"misspelt_field",
         "Gameplay/MenuButton.MenuButton._buton: unknown field (did you mean "
         "_button?)"},
        {"missing_object",
         "Gameplay/MenuButton.MenuButton._button: the reference @Nowhere names "
         "no object"},
        {"wrong_type",
         "Gameplay/MenuButton.MenuButton._button: expected a reference to a "
         "button, @Label has none"},
        {"ambiguous",
         "Gameplay/MenuButton.MenuButton._button: the reference @Press names more "
         "than one object"},
    };
    for (const auto& [fault, line] : faults) {
        const auto outcome =
            game_process::RunGame("--headless --script - --data-dir data --content '" +
                                      ContentWithFault(fault).string() + "'",
                                  "dump\n");

        EXPECT_EQ(outcome.code, 2) << fault;
        // Compares the whole error output, not a part of it, so one fault must give exactly one
        // line with no follow-up errors.
        EXPECT_EQ(outcome.err, std::string("scenes/gameplay.json: ") + line + "\n") << fault;
    }
}

}  // namespace
