/*
 * Checks that flawed but usable content does not stop the game: it still exits with 0 and writes
 * each problem to the log. Each test first builds a changed copy of the shipped content in the
 * temporary folder, leaving the source tree untouched, then plays two frames and a dump on it and
 * searches the log for the exact message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Our own content with the guest list, guests and languages of
// tests/fixtures/content/guests_warned added.
fs::path ContentWithWarnedGuests() {
    const fs::path pack = fs::path(::testing::TempDir()) / "partydoor-pack-guests-warned";
    // Clears the copy of an earlier run; the plain copy below would throw on files that already
    // exist.
    fs::remove_all(pack);
    fs::copy(PARTYDOOR_SOURCE_DIR "/content", pack, fs::copy_options::recursive);
    // Laid over the shipped content, so a fixture file replaces one of the same name; without the
    // overwrite option that clash would be an error.
    fs::copy(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/guests_warned", pack,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return pack;
}

TEST(PartydoorProcess, ContentWithWarningsStartsAndLogsThem) {
    const auto outcome = game_process::RunGame("--headless --script - --data-dir data --content '" +
                                                   ContentWithWarnedGuests().string() + "'",
                                               "frames 2\ndump\n");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::string log = game_process::ReadAll(outcome.folder / "data/partydoor.log");
    EXPECT_NE(log.find("guests/ann_again.json: ID: 1 is also used by guests/ann.json"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("guests/bob.json: missing translations: Monologues (ru), Audios (ru)"),
              std::string::npos)
        << log;
}

// Our own content with one label given a text that cannot fit its button at the least size.
fs::path ContentWithALongLabel() {
    const fs::path pack = fs::path(::testing::TempDir()) / "partydoor-pack-long-label";
    fs::remove_all(pack);
    fs::copy(PARTYDOOR_SOURCE_DIR "/content", pack, fs::copy_options::recursive);
    std::stringstream menu;
    // The temporary stream closes at the end of this statement, so the file is no longer open for
    // reading when it is rewritten below.
    menu << std::ifstream(pack / "scenes/menu.json").rdbuf();
    std::string text = menu.str();
    const std::string shown = R"({"language": "en", "text": "New game"})";
    // The label must appear in the menu file exactly as spelled above, spaces included. If it does
    // not, find returns npos and replace throws, so the test cannot go on with an unchanged menu.
    text.replace(
        text.find(shown), shown.size(),
        R"({"language": "en", "text": "Start a brand new game from the very first night"})");
    std::ofstream(pack / "scenes/menu.json") << text;
    return pack;
}

TEST(PartydoorProcess, ATextThatCannotFitItsLabelStartsAndLogsFileObjectAndLanguage) {
    const auto outcome = game_process::RunGame("--headless --script - --data-dir data --content '" +
                                                   ContentWithALongLabel().string() + "'",
                                               "frames 2\ndump\n");

    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::string log = game_process::ReadAll(outcome.folder / "data/partydoor.log");
    // The message names the file, the object's path, the language, the text, and the box and size
    // it was tried at, enough to find the label to shorten.
    EXPECT_NE(log.find("scenes/menu.json: MainMenu/NewGameButton/Label: en: \"Start a brand new "
                       "game from the very first night\" does not fit its 550x130 box at size 48"),
              std::string::npos)
        << log;
}

}  // namespace
