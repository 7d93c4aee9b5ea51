/*
 * Runs the content check over the shipped content and two faulty fixtures and compares its lines
 * with exact lists, so their order counts as well as their wording. CheckPack does the shared
 * work: it opens an engine on the folder, registers the game's component types and hands the check
 * a font measurer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlTextMeasure.h"
#include "scenes/GameScenes.h"

namespace {

// Checked as the desktop checks it: with the game's font, so that every text is fitted too.
ContentReport CheckPack(const std::string& folder) {
    engine::Engine e(QuietOptions(folder));
    GameScenes::Register(e, GameOptions{});
    engine::SdlTextMeasure fonts;
    // EXPECT and not ASSERT, which works only in functions that return void.
    EXPECT_TRUE(fonts.Open(e.Logger()));
    return GameScenes::CheckContent(e.Content(), e.Components(), &fonts);
}

// Strict: our own pack plays with no fall-back at all, and every text of it fits its label in
// every language.
TEST(GameScenes, ShippedContentPassesTheCheck) {
    const ContentReport report = CheckPack(PARTYDOOR_SOURCE_DIR "/content");

    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(report.warnings, std::vector<std::string>{});
}

TEST(GameScenes, BrokenContentGivesOneLinePerProblemNamingFileAndField) {
    // Two of the menu lines look alike but differ: @SettingButton exists without a button on it,
    // while @Confirmation/RefreshButton is not found at all.
    const std::vector<std::string> expected{
        "scenes/start.json: Initer.SceneLoader._gameplay: unknown scene scenes/nowhere.json",
        "scenes/start.json: the scene needs a component of type Initer",
        "scenes/menu.json: MainMenu/ContinueButton.image.picture: unknown picture "
        "pictures/missing.svg",
        "scenes/menu.json: MainMenu/NewGameButton.rect.size: expected [x, y]",
        "scenes/menu.json: MainMenu/Confirmation.active: expected true or false",
        "scenes/menu.json: MainMenu/loading.colour: unknown field",
        "scenes/menu.json: MainMenu/loading.text.size: expected a number",
        "scenes/menu.json: MainMenu.MainMenu.SettingButton: expected a reference to a button, "
        "@SettingButton has none",
        "scenes/menu.json: MainMenu.MainMenu.RefreshButton: the reference "
        "@Confirmation/RefreshButton names no object",
        "scenes/gameplay.json: not valid JSON",
    };

    EXPECT_EQ(CheckPack(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/broken_scenes").problems,
              expected);
}

TEST(GameScenes, TextThatCannotFitItsLabelGivesOneLineNamingFileObjectAndLanguage) {
    // The width is what fails in all three: 427 against 400, then 114 and 125 against 100, while
    // the heights fit. These lines arrive as warnings, not problems. The measured sizes come from
    // the opened font, so changing that font changes the numbers here.
    const std::vector<std::string> expected{
        "scenes/menu.json: MainMenu/PlayButton/Label: de: \"Jetzt sofort weiterspielen\" does "
        "not fit its 400x130 box at size 30 (it takes 427x35)",
        "scenes/menu.json: MainMenu/Wallet: \"-9999\" does not fit its 100x60 box at size 40 "
        "(it takes 114x47)",
        "scenes/menu.json: MainMenu/Wallet: \"99999\" does not fit its 100x60 box at size 40 "
        "(it takes 125x47)",
    };

    EXPECT_EQ(CheckPack(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/text_fit").warnings,
              expected);
}

}  // namespace
