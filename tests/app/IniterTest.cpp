/*
 * Checks how the game picks its start language, that the Initer services object stays the single
 * instance across scene loads, how the scene loader restarts, and how PauseFocus freezes and
 * restores time and sound. Apart from the first, each test boots a GameHarness, acts through
 * Initer::Instance() or the engine, and advances frames where a result needs them. Tests with rows
 * build the harness inside the loop, so that each row gets a boot of its own and no state carries
 * over.
 */
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/PauseFocus.h"
#include "app/GameHarness.h"
#include "app/Initer.h"
#include "panels/SceneLoader.h"
#include "save/SaveLoad.h"

namespace {

// Calls the rule directly, without booting a game. Four of the device codes lead to a language
// other than English; the other eight fall back to English.
TEST(Initer, StartLanguageRule) {
    struct Row {
        int device;
        Language expected;
    };
    const Row rows[] = {{15, Language::German},  {30, Language::Russian}, {34, Language::Spanish},
                        {37, Language::Turkish}, {10, Language::English}, {14, Language::English},
                        {21, Language::English}, {28, Language::English}, {6, Language::English},
                        {22, Language::English}, {23, Language::English}, {43, Language::English}};
    for (const Row& row : rows) {
        EXPECT_EQ(Initer::SelectStartLanguage(static_cast<Language>(row.device)), row.expected)
            << row.device;
    }
}

// The same choice made through a real boot, from language tags: ru-RU gives Russian despite its
// region part, and a tag such as fr or xx gives English.
TEST(Initer, DeviceLanguageDecidesTheStartLanguage) {
    struct Row {
        const char* device;
        Language expected;
    };
    const Row rows[] = {{"de", Language::German},  {"ru-RU", Language::Russian},
                        {"es", Language::Spanish}, {"tr", Language::Turkish},
                        {"pt", Language::English}, {"fr", Language::English},
                        {"xx", Language::English}, {"", Language::English}};
    for (const Row& row : rows) {
        GameHarness game({row.device});

        EXPECT_EQ(Initer::Instance()->CurrentLanguage(), row.expected) << row.device;
    }
}

// The list is not searched for a supported language: fr before de gives English, although German
// alone would be chosen.
TEST(Initer, TheFirstPreferredDeviceLanguageDecides) {
    struct Row {
        std::vector<std::string> device;
        Language expected;
    };
    const Row rows[] = {{{"fr", "de"}, Language::English},
                        {{"de", "fr"}, Language::German},
                        {{"tr", "ru"}, Language::Turkish}};
    for (const Row& row : rows) {
        GameHarness game(row.device);

        EXPECT_EQ(Initer::Instance()->CurrentLanguage(), row.expected) << row.device.front();
    }
}

// The two addresses are taken before the menu loads; finding them unchanged afterwards proves that
// the services were carried over and not built anew.
TEST(Initer, FreshInstallStartsFreshWritesNothingAndSurvivesTheMenuLoad) {
    GameHarness game;
    Initer* initer = Initer::Instance();
    ASSERT_NE(initer, nullptr);
    ::SaveLoad* store = &initer->SaveLoad();

    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));

    EXPECT_EQ(Initer::Instance(), initer);
    EXPECT_EQ(&Initer::Instance()->SaveLoad(), store);
    // The record in memory is a default one, and the store is both empty and never flushed, so
    // reaching the menu saves nothing.
    EXPECT_EQ(*store->Progress, ::Progress{});
    EXPECT_TRUE(game.Store().Empty());
    EXPECT_EQ(game.Store().flushCount, 0);
    EXPECT_TRUE(initer->IsSound());
    EXPECT_TRUE(initer->IsReady());  // the menu said so when it started
    EXPECT_FALSE(initer->SceneLoader()->IsDestroyed());
    EXPECT_FALSE(initer->PauseFocus()->IsDestroyed());
    EXPECT_FALSE(initer->AdController()->IsDestroyed());
}

// The game already starts in Russian, so choosing Russian again changes no value and must still be
// heard once. The subscriptions are made after the boot, so the start language is not counted.
TEST(Initer, BroadcastsEveryChangeEvenToTheSameValue) {
    GameHarness game({"ru"});
    Initer& initer = *Initer::Instance();
    std::vector<Language> heard;
    int soundCalls = 0;
    CurrentLanguage::Instance()->Changed.Subscribe([&](Language l) { heard.push_back(l); });
    initer.Sound().Changed.Subscribe([&] { ++soundCalls; });

    initer.ChangeLanguage(Language::Russian);
    // Each call flips the sound, so two calls make two broadcasts and end with the sound on again.
    initer.ChangeIsSound();
    initer.ChangeIsSound();

    EXPECT_EQ(heard, std::vector<Language>{Language::Russian});
    EXPECT_EQ(soundCalls, 2);
    EXPECT_TRUE(initer.IsSound());
}

// The duplicate gives up its component but not the object that carries it, which may hold other
// things.
TEST(Initer, ASecondServicesObjectRemovesOnlyItself) {
    GameHarness game;
    Initer* first = Initer::Instance();
    engine::SceneObject& other = game.Engine().Scenes().Persistent().CreateObject("AnotherIniter");

    other.AddComponent<Initer>();
    // The checks wait for one frame, so they hold whether the component goes at once or by the end
    // of the frame.
    game.Frames(1);

    EXPECT_EQ(Initer::Instance(), first);
    EXPECT_EQ(other.GetComponent<Initer>(), nullptr);
    EXPECT_FALSE(other.IsDestroyed());
}

// The second object starts in the menu scene, which the gameplay load replaces. It survives
// because adding the component moves it to the persistent scene, and it stays there although the
// component itself is removed.
TEST(Initer, ASecondServicesObjectInALoadedSceneIsKeptAcrossLoadsToo) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    Initer* first = Initer::Instance();
    engine::SceneObject& other = game.Engine().Scenes().Active()->CreateObject("AnotherIniter");
    // A weak handle, because the load could destroy the object and leave `other` dangling; after
    // the load, the object is reached through the handle alone.
    const engine::Weak<engine::SceneObject> handle = other.Handle();

    other.AddComponent<Initer>();
    game.Frames(1);
    first->SceneLoader()->LoadGameplay();
    const bool loaded = game.RunUntilScene(GameScenes::GameplayScene);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(Initer::Instance(), first);
    ASSERT_NE(handle.Get(), nullptr) << "the gameplay load took the second services object";
    EXPECT_EQ(handle.Get()->OwnerScene(), &game.Engine().Scenes().Persistent());
    EXPECT_EQ(handle.Get()->GetComponent<Initer>(), nullptr);
}

TEST(SceneLoader, RestartPassesThroughTheEmptySceneAndKeepsTheServices) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    Initer* initer = Initer::Instance();
    std::vector<std::string> seen;

    initer->SceneLoader()->Restart();
    initer->SceneLoader()->LoadMenu();  // ignored: a load is running
    // Twenty frames are more than the restart needs, so a menu load that was wrongly accepted
    // would have time to appear at the end of the list.
    for (int i = 0; i < 20; ++i) {
        game.Frames(1);
        // Records changes only, so a scene that stays for several frames is listed once. The menu
        // is not expected in the list, so the first frame must already show the empty scene.
        if (seen.empty() || seen.back() != game.ActiveScene()) {
            seen.push_back(game.ActiveScene());
        }
    }

    EXPECT_EQ(seen, (std::vector<std::string>{GameScenes::EmptyScene, GameScenes::GameplayScene}));
    EXPECT_EQ(Initer::Instance(), initer);
}

TEST(PauseFocus, RestoresTheScaleItFoundAndFollowsFocus) {
    GameHarness game;
    engine::Engine& e = game.Engine();
    PauseFocus& pause = *Initer::Instance()->PauseFocus();

    e.focusChanged.Invoke(false);
    EXPECT_EQ(e.Time().TimeScale(), 0.0f);
    EXPECT_TRUE(e.Audio().Paused());
    e.focusChanged.Invoke(false);  // a repeated loss changes nothing
    e.focusChanged.Invoke(true);
    // Had the repeated loss stored the frozen scale as the one to restore, this would read 0 and
    // not 1.
    EXPECT_EQ(e.Time().TimeScale(), 1.0f);
    EXPECT_FALSE(e.Audio().Paused());

    e.Time().SetTimeScale(0.0f);  // a panel froze the game
    // The scale is 0 before the pause, so Resume has to give back 0; always setting 1 would start
    // the game behind an open panel.
    pause.Pause();
    pause.Resume();

    EXPECT_EQ(e.Time().TimeScale(), 0.0f);
}

// Leaving the pause menu for the main menu and then the application: the menu closes with its
// scene while away. Back, the game runs; it used to restore the frozen scale it found.
TEST(PauseFocus, APanelClosedWhileAwayLeavesTheGameRunningOnceBack) {
    GameHarness game;
    engine::Engine& e = game.Engine();
    e.Time().SetTimeScale(0.0f);  // the pause menu is up

    e.focusChanged.Invoke(false);
    // A scale set during the pause is remembered but not applied: it still reads 0, half a second
    // of Advance gives a delta of 0, and the returning focus then brings the 1 into force.
    e.Time().SetTimeScale(1.0f);  // it closes while away
    const float away = e.Time().TimeScale();
    e.Time().Advance(0.5f);
    const float awayDelta = e.Time().DeltaTime();
    e.focusChanged.Invoke(true);

    EXPECT_EQ(away, 0.0f);
    EXPECT_EQ(awayDelta, 0.0f);
    EXPECT_EQ(e.Time().TimeScale(), 1.0f);
}

// The desktop reports focus gained when the window opens: with no pause before, it must not
// restore a scale or sound it never stopped.
TEST(PauseFocus, ResumeWithoutAPauseLeavesScaleAndSoundAlone) {
    struct Row {
        float scale;
        bool audioPaused;
    };
    // Each row would show a Resume that forces defaults: 0.5 would turn into 1, and the frozen row
    // would start moving and sounding.
    const Row rows[] = {{0.5f, false}, {0.0f, true}};  // slowed down; frozen by a panel
    for (const Row& row : rows) {
        GameHarness game;
        engine::Engine& e = game.Engine();
        e.Time().SetTimeScale(row.scale);
        e.Audio().SetPaused(row.audioPaused);

        // Both ways in are tried without a pause before them, the focus event and the direct call.
        e.focusChanged.Invoke(true);
        Initer::Instance()->PauseFocus()->Resume();

        EXPECT_EQ(e.Time().TimeScale(), row.scale);
        EXPECT_EQ(e.Audio().Paused(), row.audioPaused);
        EXPECT_FALSE(Initer::Instance()->PauseFocus()->IsPaused());
    }
}

}  // namespace
