/*
 * Drives the main menu as a player would and checks which scene follows, what is shown and what is
 * saved. Each test boots a harness, either fresh or with the run that RunPastTheTutorial builds,
 * waits for the menu scene, taps buttons by name, then inspects the scenes, the live Progress and
 * the store. The later tests follow the sound buttons, the link button and the way back from
 * gameplay. Saves are read from the harness's own store, except in one test that uses real files
 * to see two successive saves.
 */
#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "app/Initer.h"
#include "engine/io/FilePreferenceStore.h"
#include "engine/io/Json.h"
#include "engine/io/TempFolder.h"
#include "engine/ui/ImageView.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"

namespace {

// A stored run past the tutorial: night 3, some money, a decoration bought and shown.
std::map<std::string, std::string> RunPastTheTutorial() {
    // The values differ from a default Progress in the session, the shop and the tutorial flag, so
    // a test can tell which parts a reset touched. The result maps a preference key to its JSON
    // text, the form in which the harness takes stored preferences.
    Progress progress;
    progress.Session.Gold = 77;
    progress.Session.CurrentNight = 3;
    progress.Session.DropoutsGuest = {1, 2};
    progress.Shop.Items[2].PurchasedIndices = {1};
    progress.Shop.Items[2].SaveIndex = 1;
    progress.Tutor.IsPassed = true;
    return {{"Progress", DataExtentions::ToJson(progress)}};
}

// The saved run in a preferences file as the file store writes it.
::Progress StoredProgress(const std::filesystem::path& file) {
    // Two layers are parsed: the file is a JSON object, and its Progress entry is a string that
    // itself holds JSON. A file without that entry fails the test; a record that yields no value
    // comes back as a default Progress.
    const auto document = engine::ParseJson(TempFolder::Get(file));
    if (!document || !document->contains("Progress")) {
        ADD_FAILURE() << "no saved run in " << file;
        return {};
    }
    return DataExtentions::ToDeserialized<::Progress>(document->at("Progress").get<std::string>())
        .value_or(::Progress{});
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
    // A new game with nothing stored needs no question, so the tap goes directly to gameplay with
    // an untouched record.
    EXPECT_EQ(*Initer::Instance()->SaveLoad().Progress, ::Progress{});
    // Nothing was reset: the first night, opening, saved the record as it was.
    const auto stored = game.Store().Read(SaveLoad::Key);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(DataExtentions::ToDeserialized<::Progress>(*stored).value_or(::Progress{}),
              ::Progress{});
    // The exact text is compared as well, because value_or above would let an unreadable record
    // pass as a default one.
    EXPECT_EQ(*stored, DataExtentions::ToJson(::Progress{}));
}

TEST(MainMenu, ContinueLoadsTheStoredRun) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    ASSERT_TRUE(game.Shown("ContinueButton"));

    game.Tap("ContinueButton");

    EXPECT_TRUE(game.Shown("loading"));
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
    // Night 3 comes from the stored run; a fresh record would have the default night.
    EXPECT_EQ(Initer::Instance()->SaveLoad().Progress->Session.CurrentNight, 3);
}

TEST(MainMenu, NewGameOverAPassedTutorialAsksFirstAndCanBeDismissed) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("NewGameButton");
    // A few frames are run so that a load started by mistake would have time to leave the menu.
    game.Frames(5);
    EXPECT_TRUE(game.Shown("Confirmation"));
    EXPECT_EQ(game.ActiveScene(), GameScenes::MenuScene);
    EXPECT_FALSE(game.Engine().Scenes().IsLoading());
    game.Tap("ContinueButton");  // covered by the dialog: nothing happens
    EXPECT_FALSE(game.Engine().Scenes().IsLoading());
    game.Tap("ConfirmationCloseButton");

    EXPECT_FALSE(game.Shown("Confirmation"));
    // Closing the dialog must reset nothing, so the stored 77 gold is still there.
    EXPECT_EQ(Initer::Instance()->SaveLoad().Progress->Session.Gold, 77);
}

TEST(MainMenu, StartOverResetsTheRunKeepsDecorationsAndLoadsGameplay) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    game.Tap("NewGameButton");

    game.Tap("RefreshButton");

    // Read from what was flushed, not from memory, so the test sees what was really saved. The run
    // and the tutorial flag are reset, while the purchase and the chosen item in shop entry 2
    // stay.
    const auto stored =
        *DataExtentions::ToDeserialized<::Progress>(game.Store().flushed.at("Progress"));
    EXPECT_EQ(stored.Session, ::Session{});
    EXPECT_FALSE(stored.Tutor.IsPassed);
    EXPECT_EQ(stored.Shop.Items[2].PurchasedIndices, std::vector<int>{1});
    EXPECT_EQ(stored.Shop.Items[2].SaveIndex, 1);
    EXPECT_FALSE(game.Shown("loading"));  // this path shows no loading indicator
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
    // Gameplay must go on with the very record that was saved, kept decorations included.
    EXPECT_EQ(*Initer::Instance()->SaveLoad().Progress, stored);
}

// Starting over saves twice: the fresh run with the tutorial still passed, then with it unpassed.
// The file store keeps the previous save as its backup, so the first save shows there.
TEST(MainMenu, StartOverSavesTheFreshRunBeforeUnpassingTheTutorial) {
    // Declared before the harness, so the folder is still there while the game and its file store
    // shut down.
    TempFolder folder;
    const std::filesystem::path file = folder / engine::FilePreferenceStore::FileName;
    // The file has to exist before the harness boots, since the stored run must be known when the
    // menu opens.
    TempFolder::Put(
        file, engine::DumpJson(engine::Json{{"Progress", RunPastTheTutorial().at("Progress")}}));
    GameHarness game({"en"}, [&](engine::Log& log) {
        return std::make_unique<engine::FilePreferenceStore>(folder.Path(), log);
    });
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    game.Tap("NewGameButton");

    game.Tap("RefreshButton");

    // With two saves, the first moves the old run with 77 gold to the backup, and the second
    // replaces that backup with the fresh run whose tutorial is still passed. With a single save,
    // the backup would still hold the old session.
    const ::Progress backup = StoredProgress(folder / "preferences.json.bak");
    const ::Progress saved = StoredProgress(file);
    EXPECT_EQ(backup.Session, ::Session{});
    EXPECT_TRUE(backup.Tutor.IsPassed);
    EXPECT_EQ(saved.Session, ::Session{});
    EXPECT_FALSE(saved.Tutor.IsPassed);
}

TEST(MainMenu, ContinueWritesNothing) {
    GameHarness game({"en"}, RunPastTheTutorial());
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    const auto before = game.Store().Read("Progress");
    // A copy, not a reference: a reference would follow the store, and the comparison below could
    // not fail.
    const auto flushedBefore = game.Store().flushed;
    const int flushesBefore = game.Store().flushCount;

    game.Tap("ContinueButton");

    ASSERT_TRUE(game.Engine().Scenes().IsLoading());  // the continue did run
    EXPECT_EQ(game.Store().Read("Progress"), before);
    EXPECT_EQ(game.Store().flushed, flushedBefore);
    EXPECT_EQ(game.Store().flushCount, flushesBefore);
}

TEST(MainMenu, SettingsWritesItsLogLineAndOpensTheSettingsPanel) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("SettingButton");

    EXPECT_TRUE(game.Engine().Logger().Contains("Нажали настройки"));
    EXPECT_TRUE(game.Shown("SettingsPanel"));
    // The settings are a panel within the menu scene, so the active scene stays the same.
    EXPECT_EQ(game.ActiveScene(), GameScenes::MenuScene);
}

TEST(SoundButton, ShowsSoundOnAtLaunchAndEveryButtonFollowsEachPress) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    // Looks the button up again at each call, so it reads the picture of that moment. The name
    // must exist in the scene, because the result is dereferenced unchecked.
    const auto picture = [&](const char* name) {
        return game.Find(name)->GetComponent<engine::ImageView>()->picture;
    };
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_on.svg");

    game.Tap("SoundButton");

    EXPECT_FALSE(Initer::Instance()->IsSound());
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_off.svg");
    game.Tap("SettingButton");
    game.Frames(1);
    // The sound was switched off before the settings were opened, so this button must take the
    // current state when it appears and not wait for the next change.
    EXPECT_EQ(picture("SettingsSoundButton"), "pictures/ui/icon_sound_off.svg");
    game.Tap("SettingsSoundButton");
    EXPECT_TRUE(Initer::Instance()->IsSound());
    // The press was on the settings' button, yet the menu's own button has to follow.
    EXPECT_EQ(picture("SoundButton"), "pictures/ui/icon_sound_on.svg");
}

// The gameplay scene has listeners of its own; after the menu, with or without its settings
// opened, the same ones and no more.
TEST(SoundButton, LeavingTheMenuReleasesItsSubscription) {
    // Each call boots its own game, so the counts are independent. The menu count leaves through
    // `inMenu` because the return value is the gameplay count. The checks inside are EXPECT, since
    // gtest's fatal ASSERT macros need a function that returns void.
    const auto listenersInGameplay = [](bool openSettings, std::size_t& inMenu) {
        GameHarness game;
        EXPECT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
        if (openSettings) {
            game.Tap("SettingButton");  // its sound button starts listening once shown
            game.Frames(1);
            game.Tap("SettingsCloseButton");
        }
        // Counted after the settings were closed: closing hides them but ends no subscription, so
        // the extra four are still included.
        inMenu = Initer::Instance()->Sound().Changed.Count();
        game.Tap("NewGameButton");
        EXPECT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));
        Initer::Instance()->ChangeIsSound();  // a button left behind would be called here
        return Initer::Instance()->Sound().Changed.Count();
    };
    std::size_t inMenuWithSettings = 0, inMenu = 0;

    const std::size_t afterSettings = listenersInGameplay(true, inMenuWithSettings);
    const std::size_t afterMenu = listenersInGameplay(false, inMenu);

    // Shown, the settings' sound button and its three volume rows listen too.
    EXPECT_EQ(inMenuWithSettings, inMenu + 4u);
    EXPECT_EQ(afterSettings, afterMenu);
}

TEST(UrlButton, OpensItsAddress) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    game.Tap("UrlButton");

    // The whole list is compared, so one tap must open the address once and nothing else.
    EXPECT_EQ(game.host.openedUrls, std::vector<std::string>{"https://example.com/party-door"});
}

TEST(GameplayScene, MenuButtonLeadsBack) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    game.Tap("NewGameButton");
    ASSERT_TRUE(game.RunUntilScene(GameScenes::GameplayScene));

    // The menu button is inside the pause menu, so the pause has to be opened first; that also
    // freezes time, which gives the final scale check its meaning.
    game.Tap("PauseButton");
    game.Frames(1);
    game.Tap("PauseMenu/Panel/MenuButton");

    EXPECT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    EXPECT_FLOAT_EQ(game.Engine().Time().TimeScale(), 1.0f);  // the pause ended with the scene
}

}  // namespace
