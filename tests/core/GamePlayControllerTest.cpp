#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "app/Initer.h"
#include "core/Door.h"
#include "core/RecordPack.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"
#include "hud/WalletMB.h"
#include "night/GamePlayController.h"
#include "room/EntryPoint.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"

// The night's news by name in a failure's message.
void PrintTo(Night::News news, std::ostream* out) {
    static const char* const names[] = {"NightStarted", "NewGuest", "GuestAtDoor", "GuestLeft",
                                        "NightEnded"};
    *out << names[static_cast<int>(news)];
}

namespace {

TEST(GamePlayController, ReadsTheGivenSettingsAndKeepsTheDefaultsOfTheRest) {
    RecordPack pack;
    GamePlayController controller;

    const auto outcome = pack.Read(controller, R"({"_settings": {
      "MoveCurve": {"keys": [[0, 0], [0.5, 0.8], [1, 1]]},
      "Reward": 7, "Forfeit": 3, "StartMoney": 20, "StartScannerValue": 4, "SessionTime": 45.5,
      "GopniksSprite": "pictures/figure.svg",
      "CandyMonologues": [{"Translations": [{"language": "en", "text": "Candy!"}]}],
      "DefaultMonologue": ["voice/hi.wav"],
      "DefaultEnding": {"Descriptions": [], "Sprite": "pictures/figure.svg", "AudioClip": []}
    }})");

    EXPECT_EQ(outcome.problems, std::vector<std::string>{});
    const GamePlayController::Setting& s = controller._settings;
    EXPECT_EQ(s.MoveCurve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(s.MoveCurve.Evaluate(0.5f), 0.8f);
    EXPECT_EQ(s.Reward, 7);
    EXPECT_EQ(s.Forfeit, 3);
    EXPECT_EQ(s.StartMoney, 20);
    EXPECT_EQ(s.StartScannerValue, 4);
    EXPECT_FLOAT_EQ(s.SessionTime, 45.5f);
    EXPECT_EQ(s.GopniksSprite, "pictures/figure.svg");
    ASSERT_EQ(s.CandyMonologues.size(), 1u);
    EXPECT_EQ(s.CandyMonologues[0].Translations[0].translation, "Candy!");
    ASSERT_EQ(s.DefaultMonologue.size(), 1u);
    ASSERT_NE(s.DefaultMonologue[0], nullptr);
    EXPECT_EQ(s.DefaultMonologue[0]->Reference(), "voice/hi.wav");
    EXPECT_EQ(s.DefaultEnding.Sprite, "pictures/figure.svg");
    // Not given:
    EXPECT_EQ(s.BullyMoney, 10);
    EXPECT_EQ(s.DaysSession, 5);
    EXPECT_EQ(s.StartTreats, 3);
    EXPECT_FLOAT_EQ(s.ChanceTreat, 25.0f);
    EXPECT_EQ(s.MaxErrorTreat, 2);
    EXPECT_FLOAT_EQ(s.MonologueDelay, 2.0f);
    EXPECT_EQ(s.CharacterSprite, "");
    EXPECT_TRUE(s.GopniksMonologues.empty());
    EXPECT_TRUE(s.GuestMonologues.empty());
}

// A layout may name the controller once the game's types are registered; its settings are checked
// like any content record, lines without every language included.
TEST(GamePlayController, ALayoutNamesItAndItsSettingsAreChecked) {
    RecordPack pack;
    GameScenes::Register(pack.Engine(), GameOptions{});
    const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(R"({"objects": [
      {"name": "Door", "components": [{"type": "GamePlayController", "_settings": {
        "Rewrd": 5,
        "GuestMonologues": [{"Translations": [{"language": "en", "text": "Hello"}]},
                            {"Translations": [{"language": "ru", "text": "Привет"}]}],
        "DefaultMonologue": ["voice/none.wav"]
      }}]}]})"));
    std::vector<std::string> problems, warnings;

    engine::LayoutLoader(pack.Engine().Content(), pack.Engine().Components(), "scenes/test.json")
        .Check(layout, problems, warnings);

    const std::vector<std::string> expectedProblems{
        "scenes/test.json: Door.GamePlayController._settings.DefaultMonologue[0]: unknown clip "
        "voice/none.wav",
        "scenes/test.json: Door.GamePlayController._settings.Rewrd: unknown field",
    };
    EXPECT_EQ(problems, expectedProblems);
    const std::vector<std::string> expectedWarnings{
        "scenes/test.json: missing translations: "
        "Door.GamePlayController._settings.GuestMonologues[0].Translations (ru), "
        "Door.GamePlayController._settings.GuestMonologues[1].Translations (en)",
    };
    EXPECT_EQ(warnings, expectedWarnings);
}

// The problems the content check finds in a door whose controller has `settings` and one night
// character for each entry of `characters`.
std::vector<std::string> CheckedDoor(const std::string& settings, int characters) {
    RecordPack pack;
    GameScenes::Register(pack.Engine(), GameOptions{});
    engine::Json nights = engine::Json::array();
    for (int i = 0; i < characters; ++i) {
        nights.push_back({{"Sprite", ""}, {"Monologues", engine::Json::array()}});
    }
    auto layout = engine::Json::parse(R"({"objects": [
      {"name": "Door", "children": [{"name": "P"}, {"name": "Day", "text": {}},
         {"name": "Host", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]}],
       "components": [{"type": "GamePlayController",
        "_refs": {"Window": "@P", "GuestPref": "G", "StartPoint": "@P", "EndPoint": "@P",
                  "CenterPoint": "@P", "Character": "@Host", "CalendarText": "@Day"}}]}],
      "templates": [{"name": "G", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]}]})");
    engine::Json& controller = layout["objects"][0]["components"][0];
    controller["_settings"] = engine::Json::parse(settings);
    controller["_characterCFGs"] = nights;
    std::vector<std::string> problems, warnings;
    engine::LayoutLoader(pack.Engine().Content(), pack.Engine().Components(), "scenes/test.json")
        .Check(std::make_shared<const engine::Json>(std::move(layout)), problems, warnings);
    return problems;
}

// Every night of the run needs its own character; a run of three nights with two is refused.
TEST(GamePlayController, EveryNightNeedsItsCharacter) {
    const std::vector<std::string> problems = CheckedDoor(R"({"DaysSession": 3})", 2);

    EXPECT_EQ(problems, std::vector<std::string>{
                            "scenes/test.json: Door.GamePlayController: _characterCFGs: 3 nights "
                            "need a character each, only 2 given"});
}

// A run played again starts from the session settings, a new game from a fresh saved session:
// settings that differ from it are refused.
TEST(GamePlayController, TheStartSettingsMustMatchANewGame) {
    const std::vector<std::string> problems =
        CheckedDoor(R"({"DaysSession": 1, "StartMoney": 20, "StartScannerValue": 2})", 1);

    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "scenes/test.json: Door.GamePlayController: _settings.StartMoney: 20, "
                  "but a new game starts with 10 money; every run starts alike",
                  "scenes/test.json: Door.GamePlayController: _settings.StartScannerValue: "
                  "2, but a new game starts with 3 scanner charges; every run starts alike"}));
}

// On the game's own content: the door's scene references, a guest object made from its template
// at the start point, the guests loaded from their files, and the character in its picture.
TEST(GamePlayController, WhenCreatedItMakesTheGuestAndLoadsTheGuests) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    GameScenes::Register(e, GameOptions{});
    const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "objects": [{"name": "Room", "children": [
        {"name": "Window", "rect": {"size": [1080, 1920]}},
        {"name": "StartPoint", "rect": {"position": [-400, 300]}},
        {"name": "CenterPoint", "rect": {"position": [0, 300]}},
        {"name": "EndPoint", "rect": {"position": [400, 300]}},
        {"name": "Character", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]},
        {"name": "Calendar", "text": {}},
        {"name": "Controller", "components": [{"type": "GamePlayController",
          "_settings": {"CharacterSprite": "pictures/characters/host.svg", "DaysSession": 1},
          "_characterCFGs": [{"Sprite": "pictures/characters/host.svg", "Monologues": []}],
          "_refs": {"Window": "@../Window", "GuestPref": "Guest", "StartPoint": "@../StartPoint",
                    "EndPoint": "@../EndPoint", "CenterPoint": "@../CenterPoint",
                    "Character": "@../Character", "CalendarText": "@../Calendar"},
          "_guestRefs": ["guests/girl.json", "guests/enemy.json"]}]}]}],
      "templates": [{"name": "Guest", "rect": {"position": [0, 500], "size": [500, 900]},
                     "image": {}, "components": [{"type": "GuestMB", "View": "@.", "Duration": 1.5}]}]
    })"));
    std::vector<std::string> problems, warnings;
    engine::LayoutLoader(e.Content(), e.Components(), "scenes/test.json")
        .Check(layout, problems, warnings);
    ASSERT_EQ(problems, std::vector<std::string>{});
    BuildLayout(e, layout, "scenes/test.json");
    auto& controller =
        *e.Scenes().Persistent().Find("Controller")->GetComponent<GamePlayController>();

    const std::size_t loadedAtOnce = controller.Queue().All.size();
    GuestMB* guest = controller.CurrentGuestView();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->Object().Parent(), e.Scenes().Persistent().Find("Window"));
    EXPECT_FLOAT_EQ(guest->Duration, 1.5f);
    EXPECT_FLOAT_EQ(guest->Object().GetRect().WorldPosition().x,
                    e.Scenes().Persistent().Find("StartPoint")->GetRect().WorldPosition().x);
    EXPECT_FLOAT_EQ(guest->Object().GetRect().WorldPosition().y, 960.0f + 500.0f);  // kept
    e.Frame(0.1f);  // the loads complete at a later frame

    EXPECT_EQ(loadedAtOnce, 0u);
    ASSERT_EQ(controller.Queue().All.size(), 2u);
    EXPECT_EQ(controller._refs.Character->View->picture, "pictures/characters/host.svg");
}

// The scene's start reads the last save: the night on the calendar, the money in the wallet, the
// tutorial flag. As in the game, the scene starts before the guests have loaded; the first pool,
// filled for the first guest asked for, still leaves out the guests already handled.
TEST(GamePlayController, TheSceneStartReadsTheLastSave) {
    Progress stored;
    stored.Session.CurrentNight = 2;
    stored.Session.Gold = 77;
    stored.Session.DropoutsGuest = {1};
    stored.Tutor.IsPassed = true;
    engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
    options.makePreferences = [&stored](engine::Log&) {
        auto store = std::make_unique<engine::MemoryPreferenceStore>();
        store->Write(SaveLoad::Key, DataExtentions::ToJson(stored));
        return store;
    };
    engine::Engine e(options);
    GameScenes::Register(e, GameOptions{});
    e.Scenes().Persistent().CreateObject("Initer").AddComponent<Initer>();
    const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
          "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer"}}],
        "children": [
          {"name": "Window"}, {"name": "Start"}, {"name": "Center"}, {"name": "End"},
          {"name": "Guest", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]},
          {"name": "Host", "image": {}, "components": [{"type": "GuestMB", "View": "@."}]},
          {"name": "Calendar", "text": {}},
          {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
          {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
          {"name": "Controller", "components": [{"type": "GamePlayController",
            "_settings": {"DaysSession": 3}, "_characterCFGs": [
              {"Sprite": "", "Monologues": []}, {"Sprite": "", "Monologues": []},
              {"Sprite": "", "Monologues": []}],
            "_refs": {"Window": "@../Window", "GuestPref": "Guest", "StartPoint": "@../Start",
                      "EndPoint": "@../End", "CenterPoint": "@../Center",
                      "CurrentGuest": "@../Guest", "Character": "@../Host",
                      "CalendarText": "@../Calendar"},
            "_guestRefs": ["guests/girl.json", "guests/boy.json", "guests/enemy.json"]}]}]}],
      "templates": [{"name": "Guest", "components": [{"type": "GuestMB"}]}]})"));
    const std::vector<std::string> problems = BuildLayout(e, layout, "scenes/test.json");
    ASSERT_EQ(problems, std::vector<std::string>{});
    auto& controller =
        static_cast<GamePlayController&>(*EntryPoint::Instance()->Refs.GamePlayController);

    e.Frame(0.1f);  // the scene starts in the shop; the guests arrive after it
    const std::size_t loaded = controller.Queue().All.size();
    controller.NextDay();  // the night's character has no lines: it hops in and back out
    e.Run(5.0f, 0.1f);

    EXPECT_EQ(controller.CurrentDay(), 2);
    EXPECT_EQ(e.Scenes().Persistent().Find("Calendar")->GetComponent<engine::TextLabel>()->Text(),
              "3");
    EXPECT_EQ(EntryPoint::Instance()->Refs.Wallet->Value(), 77);
    EXPECT_EQ(e.Scenes().Persistent().Find("Wallet")->GetComponent<engine::TextLabel>()->Text(),
              "77");
    EXPECT_EQ(controller.Statistics().StartMoney, 77);
    EXPECT_TRUE(controller.IsTutorialPassed());
    EXPECT_EQ(loaded, 3u);
    ASSERT_NE(controller.CurrentGuest(), nullptr);
    ASSERT_EQ(controller.Pool().size(), 2u);
    for (const auto& guest : controller.Pool()) {
        EXPECT_NE(guest->ID, 1);  // handled before the save
    }
}

// One guest's road: from the start point to the door, where it speaks; on to the party; then it
// leaves the pool and the next guest comes. Requests while it hops are dropped.
TEST(GamePlayController, AGuestHopsToTheDoorSpeaksAndLeavesForTheNextOne) {
    Door door;
    engine::Engine& e = door.e;
    ASSERT_EQ(door.problems, std::vector<std::string>{});
    auto& controller = door.Controller();
    engine::SceneObject& guest = *e.Scenes().Persistent().Find("Guest");
    const auto x = [](const engine::SceneObject& o) { return o.GetRect().WorldPosition().x; };
    const float start = x(*e.Scenes().Persistent().Find("Start"));
    const float center = x(*e.Scenes().Persistent().Find("Center"));
    const float end = x(*e.Scenes().Persistent().Find("End"));
    e.Frame(0.1f);  // the scene starts in the shop

    controller.RestartDay();  // the night runs at once, its pool every loaded guest
    const auto first = controller.CurrentGuest();
    const float setOut = x(guest);
    e.Pointer().Tap(e.Scenes().Persistent().Find("LetIn")->GetRect().WorldCenter());  // hopping:
    e.Run(1.1f, 0.1f);                                                                // dropped
    const float atTheDoor = x(guest);
    e.Run(0.6f, 0.1f);
    const std::string line =
        e.Scenes().Persistent().Find("Line")->GetComponent<engine::TextLabel>()->Text();
    e.Pointer().Tap(e.Scenes().Persistent().Find("LetIn")->GetRect().WorldCenter());
    e.Run(1.1f, 0.1f);

    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(setOut, start);
    EXPECT_FLOAT_EQ(atTheDoor, center);
    EXPECT_EQ(line, Tool::CheckedLanguageOrDefault(first->Monologues, Language::English,
                                                   Language::English));
    ASSERT_NE(controller.CurrentGuest(), nullptr);
    EXPECT_NE(controller.CurrentGuest(), first);  // the next guest is on its way
    EXPECT_EQ(controller.Pool().size(), 1u);
    EXPECT_TRUE(controller.IsMove());
    EXPECT_LT(x(guest), end);  // set out again from the start point

    // A language change retypes the line of the guest at the door; what it wants stays.
    e.Run(1.1f, 0.1f);
    const auto wanted = controller.TreatRequest();
    Initer::Instance()->ChangeLanguage(Language::Russian);
    e.Run(0.6f, 0.1f);
    EXPECT_EQ(e.Scenes().Persistent().Find("Line")->GetComponent<engine::TextLabel>()->Text(),
              Tool::CheckedLanguageOrDefault(controller.CurrentGuest()->Monologues,
                                             Language::Russian, Language::English));
    EXPECT_EQ(controller.TreatRequest(), wanted);
}

// The night says what happens as it goes, so that the timer, the scanner, the treat stacks and
// the passports follow it: the night's start, each guest set up and at the door, each guest
// gone, and the end once the time is up and the last guest has left.
TEST(GamePlayController, TheNightBroadcastsEachStepInTheOrderItHappens) {
    using News = Night::News;
    Door door;
    engine::Engine& e = door.e;
    std::vector<News> heard;
    const engine::Connection listening =
        door.Controller().NightAction.Connect([&heard](News news) { heard.push_back(news); });
    door.Open();
    EXPECT_EQ(heard, (std::vector<News>{News::NightStarted, News::NewGuest, News::GuestAtDoor}));

    heard.clear();
    e.Pointer().Tap(door.Find("LetIn").GetRect().WorldCenter());
    e.Run(1.1f, 0.1f);
    EXPECT_EQ(heard, (std::vector<News>{News::GuestLeft, News::NewGuest, News::GuestAtDoor}));

    heard.clear();
    e.Run(door.Controller().Settings().SessionTime, 0.1f);  // nobody sends the guest on
    EXPECT_EQ(heard, std::vector<News>{});                  // it keeps the night going
    e.Pointer().Tap(door.Find("LetIn").GetRect().WorldCenter());
    e.Run(1.1f, 0.1f);
    EXPECT_EQ(heard, (std::vector<News>{News::GuestLeft, News::NightEnded}));
}

// Each verdict as the guest arrives: a reward or a forfeit through the wallet, the night's tally,
// and the game over of a false guest let in, which counts and pays nothing.
TEST(GamePlayController, TheVerdictOnEachGuestPaysCountsOrEndsTheGame) {
    struct Case {
        const char* what;
        bool isTrue;
        bool letIn;
        int money;
        int invited, banished, enemies;
        bool gameOver;
    };
    const Case cases[] = {
        {"a true guest let in", true, true, 5, 1, 0, 0, false},
        {"a true guest sent away", true, false, -3, 0, 1, 0, false},
        {"a false guest sent away", false, false, 5, 0, 0, 1, false},
        {"a false guest let in", false, true, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Door door;
        GamePlayController& controller = door.Controller();
        door.Open();
        auto guest = std::make_shared<GuestCFG>();
        guest->IsTrue = c.isTrue;
        int wrongs = 0;
        engine::Connection heard = controller.WrongAction.Connect([&wrongs] { ++wrongs; });
        controller.SetInfo(guest);

        if (c.letIn) {
            controller.GoToParty();
        } else {
            controller.GoToExite();
        }
        door.e.Run(1.1f, 0.1f);

        const Statistics& tally = controller.Statistics();
        EXPECT_EQ(EntryPoint::Instance()->Refs.Wallet->Value(), ::Session{}.Gold + c.money)
            << c.what;
        EXPECT_EQ(tally.InvitedGuests, c.invited) << c.what;
        EXPECT_EQ(tally.BanishedGuests, c.banished) << c.what;
        EXPECT_EQ(tally.BanishedEnemies, c.enemies) << c.what;
        EXPECT_EQ(controller.IsGameOver(), c.gameOver) << c.what;
        EXPECT_EQ(controller.IsPlay(), !c.gameOver) << c.what;
        EXPECT_EQ(wrongs, c.money < 0 ? 1 : 0) << c.what;
    }
}

// Treats handed over count as eaten, whatever the guest asked for.
TEST(GamePlayController, EveryTreatHandedOverIsEaten) {
    Door door;
    GamePlayController& controller = door.Controller();

    controller.SetTreat(TreatType::Candy);
    controller.SetTreat(TreatType::Cake);

    EXPECT_EQ(controller.Statistics().EatenTreats, 2);
}

// A true guest let in without a treat it asked for earns nothing: one forfeit and one uneaten
// treat; with the stack empty too, two such guests stop treat requests for the night.
TEST(GamePlayController, AGuestWithoutItsTreatsPaysAForfeitAndEmptyStacksStopRequests) {
    Door door(nullptr, true);  // past the guided night, guests ask for treats
    GamePlayController& controller = door.Controller();
    door.Open();
    const auto lettingInWithCandyOnly = [&] {
        // The reproach after the first such guest comes and goes (a hop in, no lines, a hop
        // back), then the guest queue's own next guest reaches the door.
        door.e.Run(3.5f, 0.1f);
        auto guest = std::make_shared<GuestCFG>();
        guest->IsTrue = true;
        controller.SetInfo(guest);  // with a chance of 100 it asks for both kinds
        const auto wanted = controller.TreatRequest();
        controller.SetTreat(TreatType::Candy);
        controller.GoToParty();
        door.e.Run(1.1f, 0.1f);
        return wanted;
    };

    const auto wanted = lettingInWithCandyOnly();
    const int afterOne = EntryPoint::Instance()->Refs.Wallet->Value();
    lettingInWithCandyOnly();
    auto next = std::make_shared<GuestCFG>();
    controller.SetInfo(next);

    EXPECT_EQ(wanted.size(), 2u);
    EXPECT_EQ(afterOne, ::Session{}.Gold - 3);
    EXPECT_EQ(controller.Statistics().UneatenTreats, 2);
    EXPECT_EQ(controller.Statistics().InvitedGuests, 0);
    EXPECT_EQ(controller.Statistics().EatenTreats, 2);
    EXPECT_TRUE(controller.TreatRequest().empty());  // no stack to give from: requests stopped
}

}  // namespace
