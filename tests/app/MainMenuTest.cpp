#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "app/Initer.h"
#include "engine/ui/ImageView.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"

namespace {

// A stored run past the tutorial: night 3, some money, a decoration bought and shown.
std::map<std::string, std::string> RunPastTheTutorial() {
    Progress progress;
    progress.Session.Gold = 77;
    progress.Session.CurrentNight = 3;
    progress.Session.DropoutsGuest = {1, 2};
    progress.Shop.Items[2].PurchasedIndices = {1};
    progress.Shop.Items[2].SaveIndex = 1;
    progress.Tutor.IsPassed = true;
    return {{"Progress", DataExtentions::ToJson(progress)}};
}

TEST(MainMenu, FirstLaunchHidesContinueAndNewGameGoesStraightIn) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    EXPECT_FALSE(game.Shown("ContinueButton"));
    EXPECT_TRUE(game.Shown("NewGameButton"));

    game.Tap("NewGameButton");

    EXPECT_TRUE(game.Shown("loading"));
    EXPECT_FALSE(game.Shown("Confirmation"));
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
    EXPECT_EQ(*Initer::Instance()->SaveLoad().Progress, ::Progress{});
    EXPECT_TRUE(game.Store().Empty());  // nothing was reset or written
}

TEST(MainMenu, ContinueLoadsTheStoredRun) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    ASSERT_TRUE(game.Shown("ContinueButton"));

    game.Tap("ContinueButton");

    EXPECT_TRUE(game.Shown("loading"));
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
    EXPECT_EQ(Initer::Instance()->SaveLoad().Progress->Session.CurrentNight, 3);
}

TEST(MainMenu, NewGameOverAPassedTutorialAsksFirstAndCanBeDismissed) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("NewGameButton");
    game.Frames(5);
    EXPECT_TRUE(game.Shown("Confirmation"));
    EXPECT_EQ(game.ActiveScene(), GameScenes::MenuScene);
    EXPECT_FALSE(game.Engine().Scenes().IsLoading());
    game.Tap("ContinueButton");  // covered by the dialog: nothing happens
    EXPECT_FALSE(game.Engine().Scenes().IsLoading());
    game.Tap("ConfirmationCloseButton");

    EXPECT_FALSE(game.Shown("Confirmation"));
    EXPECT_EQ(Initer::Instance()->SaveLoad().Progress->Session.Gold, 77);
}

TEST(MainMenu, StartOverResetsTheRunKeepsDecorationsAndLoadsGameplay) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    game.Tap("NewGameButton");

    game.Tap("RefreshButton");

    const auto stored =
        *DataExtentions::ToDeserialized<::Progress>(game.Store().flushed.at("Progress"));
    EXPECT_EQ(stored.Session, ::Session{});
    EXPECT_FALSE(stored.Tutor.IsPassed);
    EXPECT_EQ(stored.Shop.Items[2].PurchasedIndices, std::vector<int>{1});
    EXPECT_EQ(stored.Shop.Items[2].SaveIndex, 1);
    EXPECT_FALSE(game.Shown("loading"));  // this path shows no loading indicator
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
    EXPECT_EQ(*Initer::Instance()->SaveLoad().Progress, stored);
}

TEST(MainMenu, SettingsWritesItsLogLineAndOpensTheSettingsPanel) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("SettingButton");

    EXPECT_TRUE(game.Engine().Logger().Contains("Нажали настройки"));
    EXPECT_TRUE(game.Shown("SettingsPanel"));
    EXPECT_EQ(game.ActiveScene(), GameScenes::MenuScene);
}

TEST(SoundButton, ShowsSoundOnAtLaunchAndEveryButtonFollowsEachPress) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    const auto picture = [&](const char* name) {
        return game.Find(name)->GetComponent<engine::ImageView>()->picture;
    };
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_on.svg");

    game.Tap("SoundButton");

    EXPECT_FALSE(Initer::Instance()->IsSound());
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_off.svg");
    game.Tap("SettingButton");
    game.Frames(1);
    EXPECT_EQ(picture("SettingsSoundButton"), "pictures/ui/icon_sound_off.svg");
    game.Tap("SettingsSoundButton");
    EXPECT_TRUE(Initer::Instance()->IsSound());
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_on.svg");
}

TEST(UrlButton, OpensItsAddress) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("UrlButton");

    EXPECT_EQ(game.host.openedUrls, std::vector<std::string>{"https://example.com/party-door"});
}

TEST(GameplayScene, MenuButtonLeadsBack) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    game.Tap("NewGameButton");
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));

    game.Tap("MenuButton");

    EXPECT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
}

}  // namespace
