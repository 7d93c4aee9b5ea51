#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PackRun.h"

// The decoration shop between nights, played on the test pack as the binary plays it. Every
// catalogue of the pack holds the plain room (entry 0), an entry for 10, one for 20 and one for
// an advertisement (entry 3). A stored run past the guided night starts in the shop.
namespace {

using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Slot;
using pack_run::Text;
using pack_run::Visible;

// Returns the inner progress text; Play wraps it in the "Progress" entry of the preferences. The
// gold is chosen by each test to sit at, below or above the prices it meets.
std::string Stored(int gold) {
    return Json{{"Session", {{"Gold", gold}, {"CurrentNight", 1}}}, {"Tutor", {{"IsPassed", true}}}}
        .dump();
}

// Ends with a newline so that further commands can be appended directly.
const std::string kIntoTheShop = "wait 1\ntap ContinueButton\nwait 1\n";
const std::string kWallet = "Gameplay/TopBar/Wallet/Text";

// The path from the scene root of the picture a slot shows in the room (its `View`).
std::string SlotView(const Json& dump, const std::string& slot) {
    const Json* object = Object(dump, "Gameplay/" + slot);
    if (object == nullptr || !object->contains("components")) {
        return std::string();
    }
    for (const Json& component : (*object)["components"]) {
        if (component.contains("View") && component["View"].is_string()) {
            return component["View"].get<std::string>().substr(2);  // after "@/"
        }
    }
    return std::string();
}
std::string Picture(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && object->contains("picture")
               ? (*object)["picture"].get<std::string>()
               : std::string();
}
bool Interactable(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && (*object)["interactable"].get<bool>();
}
double Rotation(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && object->contains("rotation") ? (*object)["rotation"].get<double>()
                                                             : 0.0;
}
// The "Shop" part of a saved progress text, exactly as written.
std::string ShopText(const std::optional<std::string>& saved) {
    if (!saved) {
        return "(nothing saved)";
    }
    const auto from = saved->find("\"Shop\":");
    const auto to = saved->find(",\"Tutor\"");
    return from == std::string::npos || to == std::string::npos ? *saved
                                                                : saved->substr(from, to - from);
}

TEST(ShopPlay, BrowsingWrapsAroundBothWays) {
    const auto run = Play(kIntoTheShop +
                              "dump\n"
                              "tap SpeakerItem/PreviousButton\ndump\n"
                              "tap SpeakerItem/NextButton\ndump\n",
                          Stored(30));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    // With entries 0 to 3, going back from 0 lands on 3 and going forward from 3 lands on 0. The
    // picture is checked beside the index because the two could drift apart.
    const std::vector<std::pair<int, std::string>> shown{{0, "pictures/decor/none.svg"},
                                                         {3, "pictures/decor/speaker_3.svg"},
                                                         {0, "pictures/decor/none.svg"}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(run.dumps[i], "SpeakerItem")["index"], shown[i].first);
        EXPECT_EQ(Picture(run.dumps[i], "Gameplay/SpeakerItem/View"), shown[i].second);
    }
    EXPECT_TRUE(Visible(run.dumps[0], "Gameplay/ShopPanel"));
    EXPECT_FALSE(Visible(run.dumps[0], "Gameplay/SpeakerItem/BuyButton"));
    EXPECT_TRUE(Visible(run.dumps[1], "Gameplay/SpeakerItem/BuyButton")) << "entry 3 is a preview";
    EXPECT_FALSE(Visible(run.dumps[2], "Gameplay/SpeakerItem/BuyButton"));
}

// The boundary case: entry 2 costs 20 and the wallet holds exactly 20, so the purchase must go
// through and leave 0.
TEST(ShopPlay, AnExactPriceIsPaidAndLeavesNothingSaved) {
    const auto run = Play(kIntoTheShop +
                              "tap WindowItem/NextButton\ntap WindowItem/NextButton\ndump\n"
                              "tap WindowItem/BuyButton\nwait 1\ndump\n",
                          Stored(20));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& offer = run.dumps[0];
    EXPECT_EQ(Text(offer, "Gameplay/WindowItem/BuyButton/BuyText"), "20");
    EXPECT_EQ(Picture(offer, "Gameplay/WindowItem/BuyButton/GoldView"),
              "pictures/ui/icon_coin.svg");
    const Json& bought = run.dumps[1];
    EXPECT_EQ(Text(bought, kWallet), "0");
    EXPECT_FALSE(Visible(bought, "Gameplay/WindowItem/BuyButton"));
    // The list holds catalogue positions, not a count: 2 is the entry reached by two taps on
    // NextButton.
    EXPECT_EQ(Slot(bought, "WindowItem")["owned"], Json::array({2}));
    const auto saved = run.SavedProgress();
    ASSERT_TRUE(saved);
    // Progress is still written with an empty wallet; the gold in it must be 0 and not the
    // starting 20.
    EXPECT_EQ(Json::parse(*saved)["Session"]["Gold"], 0);
}

TEST(ShopPlay, ShortMoneyDimsTheButtonAndKeepsItsPriceUntilTheNextBrowse) {
    const std::string buy = "Gameplay/BackgroundItem/BuyButton";
    const auto run = Play(kIntoTheShop +
                              "tap BackgroundItem/NextButton\ntap BackgroundItem/NextButton\n"
                              "tap BackgroundItem/BuyButton\ndump\n"
                              "tap BackgroundItem/BuyButton\ndump\n"  // inert: nothing changes
                              "tap BackgroundItem/PreviousButton\ndump\n",
                          Stored(19));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const Json& short_ = run.dumps[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Visible(short_, buy));
        EXPECT_FALSE(Interactable(short_, buy));
        EXPECT_EQ(Text(short_, buy + "/BuyText"), "20");  // the price, not a word over the coin
        EXPECT_EQ(Text(short_, kWallet), "19");
        EXPECT_EQ(Slot(short_, "BackgroundItem")["owned"], Json::array());
    }
    const Json& browsed = run.dumps[2];
    EXPECT_TRUE(Interactable(browsed, buy));
    EXPECT_EQ(Text(browsed, buy + "/BuyText"), "10");
    EXPECT_EQ(Text(browsed, kWallet), "19");
}

// Every slot, its entry 1 previewed so that its buy button shows too, in German: the slot's
// name beside its arrows, every arrow and buy button whole on the canvas and drawn over the room
// (the doorway's frame included), and the swinging decoration's price tag held still.
TEST(ShopPlay, EverySlotIsNamedAndItsControlsLieOnTheCanvasOverTheRoom) {
    const std::vector<std::pair<std::string, std::string>> slots{
        {"BannerItem1", "Banner"},       {"BannerItem2", "Banner"},
        {"BackgroundItem", "Aussicht"},  {"WindowItem", "Bild"},
        {"SpeakerItem", "Lautsprecher"}, {"SwingingItemControls", "Piñata"},
        {"HeadshakerItem", "Wackelkopf"}};
    std::string script = kIntoTheShop;
    for (const auto& [slot, name] : slots) {
        script += "tap " + slot + "/NextButton\n";
    }
    const auto run = Play(script + "wait 0.7\ndump\n", Stored(0), "--device-language de");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& shop = run.dumps[0];

    const Json& objects = shop["objects"];
    std::size_t front = objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]["path"] == "Gameplay/HallwayFront") {
            front = i;
        }
    }
    ASSERT_LT(front, objects.size());
    for (const auto& [slot, name] : slots) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Visible(shop, "Gameplay/" + slot + "/Name"));
        EXPECT_EQ(Text(shop, "Gameplay/" + slot + "/Name"), name);
        for (const char* control : {"Name", "PreviousButton", "NextButton", "BuyButton"}) {
            const std::string path = "Gameplay/" + slot + "/" + control;
            SCOPED_TRACE(control);
            const auto at = std::find_if(objects.begin(), objects.end(),
                                         [&](const Json& o) { return o["path"] == path; });
            ASSERT_NE(at, objects.end());
            const Json& o = *at;
            EXPECT_TRUE(o["visible"].get<bool>());
            EXPECT_FALSE(o.contains("rotation"));
            EXPECT_GE(o["x"].get<double>() - o["w"].get<double>() / 2, 0.0);
            EXPECT_LE(o["x"].get<double>() + o["w"].get<double>() / 2, 1080.0);
            EXPECT_GE(o["y"].get<double>() - o["h"].get<double>() / 2, 0.0);
            EXPECT_LE(o["y"].get<double>() + o["h"].get<double>() / 2, 1920.0);
            EXPECT_GT(static_cast<std::size_t>(at - objects.begin()), front);
        }
    }
    EXPECT_NE(Rotation(shop, "Gameplay/SwingingItem"), 0.0);  // the decoration itself swings on
}

TEST(ShopPlay, OnlyAWatchedAdvertisementUnlocksItsEntry) {
    const std::string buy = "Gameplay/HeadshakerItem/BuyButton";
    // Both outcomes run the same script and differ only in the --ads flag, so a difference in the
    // second dump comes from how the advertisement ended. A single PreviousButton tap from entry 0
    // wraps round to entry 3, the advertisement entry.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        const auto run = Play(kIntoTheShop +
                                  "tap HeadshakerItem/PreviousButton\ndump\n"
                                  "tap HeadshakerItem/BuyButton\nframes 3\ndump\n",
                              Stored(30), watched ? "--ads complete" : "--ads close");
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 2u);
        const Json& offer = run.dumps[0];
        EXPECT_EQ(Text(offer, buy + "/BuyText"), "For an ad");
        EXPECT_EQ(Picture(offer, buy + "/GoldView"), "pictures/ui/icon_ad.svg");
        EXPECT_EQ(Picture(offer, "Gameplay/HeadshakerItem/Body"), "pictures/decor/body_3.svg");
        const Json& after = run.dumps[1];
        EXPECT_EQ(Slot(after, "HeadshakerItem")["owned"],
                  watched ? Json::array({3}) : Json::array());
        // An advertisement closed early leaves the button visible and interactable, so the player
        // can try again. A watched one removes it, as the entry is now owned.
        EXPECT_EQ(Visible(after, buy), !watched);
        EXPECT_EQ(Interactable(after, buy), !watched);
        EXPECT_EQ(Text(after, kWallet), "30") << "an advertisement costs no money";
        const std::string stored = ShopText(run.SavedProgress());
        // SaveIndex stays 0 although entry 3 was unlocked and is on show: owning an entry and
        // choosing it are stored separately, and the night has not been started here.
        EXPECT_EQ(stored.find(R"({"ID":"HeadshakerItem","PurchasedIndices":[3],"SaveIndex":0})") !=
                      std::string::npos,
                  watched)
            << stored;
    }
}

// Both banners buy entry 1 under their own keys; the first browses on to a preview and the
// second back to entry 1 before the night starts.
TEST(ShopPlay, PurchasesOutliveTheShopWhileAPreviewReturnsToTheChoice) {
    // The wallet goes 30, 20, 10 over the two purchases. Banner 1 is bought at entry 1 and left on
    // entry 2, which is not owned; banner 2 is bought at entry 1, browsed to 2 and brought back to
    // 1.
    const auto first =
        Play(kIntoTheShop +
                 "tap BannerItem1/NextButton\ntap BannerItem1/BuyButton\n"
                 "wait 1\ntap BannerItem1/NextButton\n"
                 "tap BannerItem2/NextButton\ndump\n"  // 0: the same entry, not owned
                 "tap BannerItem2/BuyButton\n"
                 "tap BannerItem2/NextButton\ntap BannerItem2/PreviousButton\n"
                 "tap ShopPanel/NextDayButton\nwait 1\ndump\n",  // 1: the night
             Stored(30));
    ASSERT_EQ(first.outcome.code, 0) << first.outcome.err;
    ASSERT_EQ(first.dumps.size(), 2u);
    const Json& shared = first.dumps[0];
    EXPECT_EQ(Slot(shared, "BannerItem1")["owned"], Json::array({1}));
    // Ownership belongs to the slot: banner 1 already owns entry 1, yet banner 2 still offers the
    // same entry for 10.
    EXPECT_EQ(Slot(shared, "BannerItem2")["owned"], Json::array());
    EXPECT_EQ(Text(shared, "Gameplay/BannerItem2/BuyButton/BuyText"), "10");
    EXPECT_EQ(Text(shared, kWallet), "20");

    const Json& night = first.dumps[1];
    EXPECT_FALSE(Visible(night, "Gameplay/ShopPanel"));
    EXPECT_EQ(Text(night, kWallet), "10");
    // A slot left on a preview falls back to its last saved choice, not to its latest purchase:
    // banner 1 owns entry 1 but shows entry 0 at night.
    EXPECT_EQ(Picture(night, "Gameplay/BannerItem1/View"), "pictures/decor/none.svg");
    EXPECT_EQ(Picture(night, "Gameplay/BannerItem2/View"), "pictures/decor/banner_1.svg");
    for (const char* control : {"NextButton", "PreviousButton", "BuyButton"}) {
        // Stricter than a visibility check: the shop controls must be missing from the night's
        // dump altogether, not merely hidden.
        EXPECT_EQ(Object(night, std::string("Gameplay/BannerItem1/") + control), nullptr)
            << control;
    }
    const auto saved = first.SavedProgress();
    // Both banners list entry 1 as purchased, but SaveIndex is 0 for the first and 1 for the
    // second. Untouched slots are written too, with an empty list, and the order of the slots is
    // part of the expectation.
    EXPECT_EQ(ShopText(saved),
              R"("Shop":{"Items":[{"ID":"BannerItem1","PurchasedIndices":[1],"SaveIndex":0},)"
              R"({"ID":"BannerItem2","PurchasedIndices":[1],"SaveIndex":1},)"
              R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]})");
    // Guards the dereference below. The comparison above can run without it, because ShopText
    // accepts a missing value and reports it as text.
    ASSERT_TRUE(saved);

    // The next shop: the bought entry is shown without a buy button and becomes the choice.
    const auto next = Play(kIntoTheShop + "dump\ntap BannerItem1/NextButton\ndump\n", *saved);
    ASSERT_EQ(next.outcome.code, 0) << next.outcome.err;
    ASSERT_EQ(next.dumps.size(), 2u);
    EXPECT_TRUE(Visible(next.dumps[0], "Gameplay/ShopPanel"));
    EXPECT_EQ(Picture(next.dumps[0], "Gameplay/BannerItem2/View"), "pictures/decor/banner_1.svg");
    EXPECT_EQ(Picture(next.dumps[1], "Gameplay/BannerItem1/View"), "pictures/decor/banner_1.svg");
    EXPECT_FALSE(Visible(next.dumps[1], "Gameplay/BannerItem1/BuyButton"));
    // Browsing onto an owned entry is enough to make it the choice: SaveIndex moves from 0 to 1
    // without a purchase and without a tap on NextDayButton.
    EXPECT_NE(ShopText(next.SavedProgress())
                  .find(R"({"ID":"BannerItem1","PurchasedIndices":[1],"SaveIndex":1})"),
              std::string::npos);
}

// Taps on the bobblehead's head and on the swing, then a second pair 0.9 s later or none,
// and six frames watched 0.3 s after that: a shake lasts 1 s and ends at the angle it started
// from (the head upright, the swing where it was, swinging on), so only a restarted shake is
// still running then.
TEST(ShopPlay, ASecondTapRestartsTheShakesOfTheBobbleheadAndTheSwing) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "tapped twice" : "tapped once");
        const std::string taps = "tap HeadshakerItem/Head\ntap Gameplay/SwingingItem\n";
        // Counted from the first taps, watching starts at about 1.2 s. A shake begun at 0 is over
        // by then, while one restarted at 0.9 s runs on until about 1.9 s.
        std::string script =
            kIntoTheShop + taps + "wait 0.9\n" + (again ? taps : "") + "wait 0.3\n";
        // One dump per frame, because a shake reverses too quickly to be seen in samples taken
        // further apart.
        for (int i = 0; i < 6; ++i) {
            script += "frames 1\ndump\n";
        }
        const auto run = Play(script, Stored(30));
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 6u);
        std::vector<double> head;
        std::vector<double> swing;
        for (const Json& dump : run.dumps) {
            head.push_back(Rotation(dump, "Gameplay/HeadshakerItem/Head"));
            swing.push_back(Rotation(dump, "Gameplay/SwingingItem"));
        }
        // A shake turns back and forth from frame to frame; a swing keeps its way.
        const auto turnsBack = [](const std::vector<double>& angles) {
            int turns = 0;
            for (std::size_t i = 2; i < angles.size(); ++i) {
                // Two successive steps with opposite signs have a negative product. Angles 0, 5,
                // -5 give steps 5 and -10, product -50, one turn; 2, 4, 6 give 2 and 2, product 4,
                // none. Six angles allow at most four turns.
                turns += (angles[i] - angles[i - 1]) * (angles[i - 1] - angles[i - 2]) < 0 ? 1 : 0;
            }
            return turns;
        };
        // Exact equality is intended: after a finished shake the head must be back at precisely 0
        // in each of the six frames, not just close to it.
        const bool headStill = head == std::vector<double>(head.size(), 0.0);
        EXPECT_EQ(headStill, !again) << "head " << ::testing::PrintToString(head);
        // A single reversal counts as shaking, so in the run tapped once the swing must not reach
        // the end of its own arc within the six frames.
        EXPECT_EQ(turnsBack(swing) > 0, again) << "swing " << ::testing::PrintToString(swing);
        EXPECT_NE(swing.front(), swing.back()) << "the swing is never still";
    }
}

// The index of `path` in a dump's drawing order, or -1 when it is not active.
int DrawnAt(const Json& dump, const std::string& path) {
    int index = 0;
    for (const Json& object : dump["objects"]) {
        if (object["path"] == path) {
            return index;
        }
        ++index;
    }
    return -1;
}
// Whether an object's rect on the canvas overlaps the doorway's opening, where the door's people
// show through the hallway (the frame's inner edge x 312-768, from the arch's top down to the
// floor at y 1440).
bool OverDoorway(const Json& object) {
    const double x = object["x"].get<double>();
    const double y = object["y"].get<double>();
    const double halfW = object["w"].get<double>() / 2;
    const double halfH = object["h"].get<double>() / 2;
    return x + halfW > 312 && x - halfW < 768 && y + halfH > 472 && y - halfH < 1440;
}

// The pictures the decoration slots show in the room (each slot's view, and the bobblehead's
// body), as paths from the scene root.
std::vector<std::string> Decorations(const Json& dump) {
    std::vector<std::string> pictures;
    for (const Json& object : dump["objects"]) {
        for (const Json& component : object.value("components", Json::array())) {
            if (!component.contains("state") || !component["state"].contains("index")) {
                continue;
            }
            for (const char* field : {"View", "BodyImage"}) {
                if (component.contains(field) && component[field].is_string()) {
                    pictures.push_back(component[field].get<std::string>().substr(2));  // "@/"
                }
            }
        }
    }
    return pictures;
}

// Each background of the catalogue, bought (entry 3 for an advertisement) and kept for the night:
// the night's character who opens it, then the first guest, stand in the doorway in front of the
// view and of every other decoration there, and behind the hallway's walls.
TEST(ShopPlay, TheDoorsPeopleStandInFrontOfABoughtBackground) {
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE("background " + std::to_string(entry));
        std::string browse;
        for (int i = 0; i < entry; ++i) {
            browse += "tap BackgroundItem/NextButton\n";
        }
        const auto run = Play(kIntoTheShop + browse +
                                  "tap BackgroundItem/BuyButton\nframes 3\n"
                                  "tap ShopPanel/NextDayButton\n"
                                  "wait 2\ndump\n"    // 0: the night's character talks
                                  "wait 12\ndump\n",  // 1: the first guest at the door
                              Stored(30), "--ads complete");
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(Slot(run.dumps[0], "BackgroundItem")["owned"], Json::array({entry}));
        ASSERT_TRUE(pack_run::Door(run.dumps[0])["characterOnStage"].get<bool>());
        ASSERT_TRUE(pack_run::Door(run.dumps[1])["guestAtDoor"].get<bool>());
        const std::pair<const Json*, std::string> people[] = {
            {&run.dumps[0], "Gameplay/Window/Character"}, {&run.dumps[1], "Gameplay/Window/Guest"}};
        for (const auto& [dump, person] : people) {
            SCOPED_TRACE(person);
            const std::string view = SlotView(*dump, "BackgroundItem");
            EXPECT_EQ(Picture(*dump, view),
                      "pictures/decor/view_" + std::to_string(entry) + ".svg");
            const Json* standing = Object(*dump, person);
            ASSERT_NE(standing, nullptr);
            EXPECT_TRUE((*standing)["visible"].get<bool>());
            EXPECT_TRUE(OverDoorway(*standing));
            const int at = DrawnAt(*dump, person);
            EXPECT_LT(at, DrawnAt(*dump, "Gameplay/HallwayFront"));
            std::vector<std::string> behind;
            for (const std::string& decoration : Decorations(*dump)) {
                const Json* shown = Object(*dump, decoration);
                if (shown != nullptr && OverDoorway(*shown)) {
                    behind.push_back(decoration);
                    EXPECT_LT(DrawnAt(*dump, decoration), at)
                        << decoration << " is drawn over " << person;
                }
            }
            EXPECT_EQ(behind, std::vector<std::string>{view});
        }
    }
}

// The simulated advertisement an entry for an advertisement plays speaks the player's language.
TEST(ShopPlay, TheSimulatedAdvertisementIsInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* close;
    };
    const Case cases[] = {{"en", "Advertisement", "Close"},
                          {"ru", "Реклама", "Закрыть"},
                          {"de", "Werbung", "Schließen"},
                          {"es", "Anuncio", "Cerrar"},
                          {"tr", "Reklam", "Kapat"}};
    const std::string panel = "Advertising/Advertisement/AdPanel/";
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto run =
            Play(kIntoTheShop +
                     "tap HeadshakerItem/PreviousButton\n"
                     "tap HeadshakerItem/BuyButton\nframes 3\ndump\n",
                 Stored(30), std::string("--ads play --device-language ") + c.language);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1u);
        const Json& shown = run.dumps[0];
        ASSERT_TRUE(Visible(shown, "Advertising/Advertisement"));
        EXPECT_EQ(Text(shown, panel + "AdTitle"), c.title);
        EXPECT_EQ(Text(shown, panel + "AdCloseButton/Label"), c.close);
        texts.push_back(Text(shown, panel + "AdText"));
        EXPECT_FALSE(texts.back().empty());
        EXPECT_EQ(Text(shown, panel + "AdCountdown"), "5");
    }
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_NE(texts[i], texts[0]) << texts[i];
    }
}

// The results panel stops every tween (the wallet's count among them); the swinging decoration
// swings on through it and through the whole shop that follows.
TEST(ShopPlay, TheSwingGoesOnThroughTheResultsAndTheShop) {
    const std::string twice = "dump\nwait 0.5\ndump\n";
    const auto run = Play(
        "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\n"
        "wait 68\ntap EndButton\nwait 3\n" +
            twice + "tap CompleteDayPanel/Panel/NextDayButton\nwait 1\n" + twice + "wait 20\n" +
            twice,
        Json{{"Session", {{"Gold", 40}, {"CurrentNight", 0}}}, {"Tutor", {{"IsPassed", true}}}}
            .dump());
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 6u);
    const char* const where[] = {"results", "shop", "shop, 20 s on"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(where[i]);
        const Json& first = run.dumps[2 * i];
        EXPECT_EQ(Visible(first, "Gameplay/CompleteDayPanel"), i == 0);
        EXPECT_EQ(Visible(first, "Gameplay/ShopPanel"), i > 0);
        EXPECT_NE(Rotation(first, "Gameplay/SwingingItem"),
                  Rotation(run.dumps[2 * i + 1], "Gameplay/SwingingItem"));
    }
}

}  // namespace
