#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/PackRun.h"

// Whole runs on the test pack, played as the binary plays them: the guided night, five nights
// judged by the passport, the bullies' demands, game overs and their continue, and a continue after
// the app was killed. Every run is played with --seed 1, so the guests come in a known order.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Play;
using PlayedRun = pack_run::Run;
using pack_run::Text;
using pack_run::Visible;

const std::string kTimer = "Gameplay/TopBar/Timer/Text";
const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kBully = "Gameplay/BullyBadge/BullyText";
const std::string kCalendar = "Gameplay/TopBar/CalendarText";
const std::string kSubtitles = "Gameplay/Subtitles/Text";
const std::string kPlace = "Gameplay/PasportView/Content/Place";
const std::string kResults = "Gameplay/CompleteDayPanel";
const std::string kShop = "Gameplay/ShopPanel";
const std::string kWin = "Gameplay/WinPanel";
const std::string kGameOver = "Gameplay/GameOverPanel";
const std::string kBullies = "Gameplay/GameOverPanelGopnik";
const std::string kContinue = "Gameplay/GameOverPanel/Panel/ContinueButton";
const std::string kRestart = "Gameplay/GameOverPanel/Panel/RestartButton";

// The stored progress exactly as the game writes it, with no decoration bought and the guided
// night passed; `handled` is the inside of the DropoutsGuest list ("103,102").
std::string Stored(int gold, int night, int scanner = 3, int candy = 3, int cake = 3,
                   const std::string& handled = "") {
    return R"({"Session":{"Gold":)" + std::to_string(gold) + R"(,"CurrentNight":)" +
           std::to_string(night) + R"(,"ScannerValue":)" + std::to_string(scanner) +
           R"(,"Treats":[{"Type":"Candy","Value":)" + std::to_string(candy) +
           R"(},{"Type":"Cake","Value":)" + std::to_string(cake) + R"(}],"DropoutsGuest":[)" +
           handled +
           R"(]},"Shop":{"Items":[)"
           R"({"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},)"
           R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},)"
           R"("Tutor":{"IsPassed":true}})";
}

// From the menu of a stored run into its next night: the scene opens in the shop, whose button
// starts the night (its character walks up, speaks one line and walks back; the first guest is
// at the door about 8 s later).
const std::string kContinueIntoTheNight =
    "wait 1\n"
    "tap ContinueButton\n"
    "wait 1\n"
    "tap ShopPanel/NextDayButton\n";

// The pack's guests: who is true (lives somewhere) and who is false (from "Nowhere").
struct PackGuest {
    int id;
    bool isTrue;
};
const std::map<std::string, PackGuest> kGuests = {
    {"Ann", {101, true}}, {"Ben", {102, true}}, {"Fox", {103, false}}, {"Cat", {104, false}}};

// One guest at the door and the treats it asks for.
struct Visit {
    std::string name;
    std::vector<std::string> wants;
};

// Judges each visit in turn, as a player reading the passport would: waits for the guest at the
// door (`first` seconds for the first visit, `then` for each later one), dumps, hands a true
// guest every treat it wants and lets it in, or sends a false one away.
std::string JudgeEach(const std::vector<Visit>& visits, double first, double then) {
    std::ostringstream script;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        script << "wait " << (i == 0 ? first : then) << "\ndump\n";
        if (kGuests.at(visits[i].name).isTrue) {
            for (const std::string& treat : visits[i].wants) {
                script << "tap TreatsPlate/" << treat << "/Give\n";
            }
            script << "tap EntryButton\n";
        } else {
            script << "tap EndButton\n";
        }
    }
    return script.str();
}

// The dumps from `from` on show the visits of `JudgeEach`: each guest standing at the door with
// its wishes, and a passport that names "Nowhere" exactly for the false ones.
void ExpectVisits(const PlayedRun& run, std::size_t from, const std::vector<Visit>& visits) {
    ASSERT_GE(run.dumps.size(), from + visits.size());
    for (std::size_t i = 0; i < visits.size(); ++i) {
        SCOPED_TRACE("visit " + std::to_string(i + 1) + " (" + visits[i].name + ")");
        const Json& dump = run.dumps[from + i];
        const Json door = Door(dump);
        EXPECT_TRUE(door["guestAtDoor"].get<bool>());
        EXPECT_EQ(door["guest"], kGuests.at(visits[i].name).id)
            << "the guests came in another order than with --seed 1 so far";
        EXPECT_EQ(door["wants"], Json(visits[i].wants));
        EXPECT_EQ(Text(dump, kPlace).find("Nowhere") != std::string::npos,
                  !kGuests.at(visits[i].name).isTrue)
            << Text(dump, kPlace);
    }
}

// The guided night's own night, with a guest judged every 4 s after the first.
const std::vector<Visit> kBusyNight = {
    {"Fox", {}},       {"Ann", {}}, {"Cat", {}},       {"Ben", {}},      {"Fox", {"Candy"}},
    {"Cat", {"Cake"}}, {"Ann", {}}, {"Ben", {}},       {"Ann", {}},      {"Fox", {}},
    {"Cat", {}},       {"Ben", {}}, {"Fox", {"Cake"}}, {"Ben", {"Cake"}}};
// The nights started from a save, with a guest judged every 14 s: the last one comes after the
// time is up and holds the night until it is sent away. Each night first brings the guests that
// its save does not list as handled, then every guest again.
const std::vector<Visit> kQuietNights[] = {
    // Night 2: Fox and Ben were handled at the end of the guided night.
    {{"Cat", {}}, {"Ann", {"Candy"}}, {"Cat", {}}, {"Fox", {"Candy"}}, {"Ann", {"Cake"}}},
    {{"Ben", {}}, {"Cat", {}}, {"Fox", {}}, {"Ann", {}}, {"Ben", {}}},
    // Night 4: every guest was handled by the end of night 3.
    {{"Fox", {}}, {"Ann", {}}, {"Cat", {}}, {"Ben", {}}, {"Fox", {"Candy"}}},
    {{"Ben", {"Candy"}}, {"Cat", {}}, {"Ann", {}}, {"Ben", {}}, {"Cat", {}}},
};

TEST(NightRun, FiveNightsJudgedByThePassportWinTheRunAndSaveEachNightsEnd) {
    // The guided night: the host's welcome, then Ann asking for one candy, then Fox.
    const std::string guided =
        "wait 1\n"
        "tap NewGameButton\n"
        "wait 9\n"
        "dump\n"  // 0: Ann at the door
        "tap PasportViewButton\n"
        "wait 3\n"
        "dump\n"  // 1: the passport open
        "tap PasportView\n"
        "wait 3\n"
        "tap TreatsPlate/Candy/Give\n"
        "wait 3\n"
        "dump\n"  // 2: the candy handed over
        "tap EntryButton\n"
        "wait 6\n"
        "dump\n"  // 3: Fox at the door
        "tap Scanner/Button\n"
        "wait 3\n"
        "tap EndButton\n"
        "wait 5\n"
        "dump\n";  // 4: the closing character
    const std::string results =
        "wait 2\n"
        "dump\n"  // the results panel
        "tap CompleteDayPanel/Panel/NextDayButton\n"
        "wait 1\n"
        "dump\n";  // the shop
    const PlayedRun first = Play(guided + JudgeEach(kBusyNight, 9, 4) + results);
    ASSERT_EQ(first.outcome.code, 0) << first.outcome.err;
    ASSERT_EQ(first.dumps.size(), 5 + kBusyNight.size() + 2);

    const std::vector<Json>& d = first.dumps;
    EXPECT_EQ(Door(d[0])["guest"], 101);
    EXPECT_EQ(Door(d[0])["wants"], Json::array({"Candy"}));
    EXPECT_EQ(Text(d[0], kTimer), "01:00");  // held while the player is guided
    EXPECT_TRUE(Visible(d[1], "Gameplay/PasportView/Content"));
    EXPECT_EQ(Door(d[2])["given"], Json::array({"Candy"}));
    EXPECT_EQ(Door(d[3])["guest"], 103);
    EXPECT_NE(Text(d[3], kPlace).find("Nowhere"), std::string::npos);
    EXPECT_EQ(Text(d[3], kWallet), "20");  // Ann was let in with her candy
    EXPECT_TRUE(Door(d[4])["characterOnStage"].get<bool>());
    EXPECT_EQ(Text(d[4], kSubtitles), "Well done.");
    EXPECT_EQ(Text(d[4], kTimer), "01:00");
    ExpectVisits(first, 5, kBusyNight);
    EXPECT_TRUE(Door(d[5])["tutorialPassed"].get<bool>());
    EXPECT_NE(Text(d[5], kTimer), "01:00");  // the night's time runs once the guide is done
    const Json& panel = d[5 + kBusyNight.size()];
    EXPECT_TRUE(Visible(panel, kResults));
    EXPECT_EQ(Text(panel, "Gameplay/CompleteDayPanel/Panel/ViewText"), "День 1 окончен");
    EXPECT_EQ(Text(panel, "Gameplay/CompleteDayPanel/Panel/EarnedMoneyRow/EarnedMoney"), "150");
    EXPECT_EQ(Text(panel, kTimer), "00:00");
    EXPECT_TRUE(Visible(d.back(), kShop));
    EXPECT_FALSE(Visible(d.back(), kResults));
    EXPECT_EQ(Text(d.back(), kWallet), "160");
    EXPECT_EQ(Text(d.back(), kCalendar), "2");
    // Two visits of the guided night and fourteen of its own, rewarded 10 each; the bullies took
    // 10; Ann's candy, the scan and Ben's cake are spent.
    ASSERT_EQ(first.SavedProgress(), Stored(160, 1, 2, 2, 2, "103,102"));

    // Nights 2 to 5, each played on from the save of the one before, five guests a night.
    struct Night {
        int earned;         // shown on the results panel
        std::string saved;  // the save after it
    };
    const Night nights[] = {
        // 50 earned at the door, 20 to the bullies; Ann's candy and cake spent.
        {30, Stored(190, 2, 2, 1, 1, "104,103,101")},
        {20, Stored(210, 3, 2, 1, 1, "104,103,101,102")},
        {10, Stored(220, 4, 2, 1, 1, "103")},
    };
    std::string save = *first.SavedProgress();
    for (int night = 2; night <= 5; ++night) {
        SCOPED_TRACE("night " + std::to_string(night));
        const bool last = night == 5;
        const std::vector<Visit>& visits = kQuietNights[night - 2];
        const PlayedRun run = Play(kContinueIntoTheNight + "dump\n" + JudgeEach(visits, 14, 14) +
                                       (last ? "wait 2\ndump\n" : results),
                                   save);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1 + visits.size() + (last ? 1u : 2u));
        const Json& start = run.dumps[0];
        EXPECT_EQ(Door(start)["night"], night);
        EXPECT_EQ(Text(start, kCalendar), std::to_string(night));
        EXPECT_EQ(Text(start, kTimer), "01:00");
        EXPECT_EQ(Text(start, kBully), std::to_string(-10 * night));
        ExpectVisits(run, 1, visits);
        EXPECT_EQ(Text(run.dumps[visits.size()], kTimer), "00:00");  // the last guest waited
        const Json& end = run.dumps[1 + visits.size()];
        if (last) {
            EXPECT_TRUE(Visible(end, kWin));
            EXPECT_FALSE(Visible(end, kResults));
            // Nothing saved after the last night: the save still names night 5.
            EXPECT_EQ(run.SavedProgress(), save);
            break;
        }
        const Night& expected = nights[night - 2];
        EXPECT_TRUE(Visible(end, kResults));
        EXPECT_EQ(Text(end, "Gameplay/CompleteDayPanel/Panel/ViewText"),
                  "День " + std::to_string(night) + " окончен");
        EXPECT_EQ(Text(end, "Gameplay/CompleteDayPanel/Panel/EarnedMoneyRow/EarnedMoney"),
                  std::to_string(expected.earned));
        EXPECT_TRUE(Visible(run.dumps.back(), kShop));
        ASSERT_EQ(run.SavedProgress(), expected.saved);
        save = expected.saved;
    }
}

TEST(NightRun, BulliesTakeAGrowingDemandAndWalkInWhenTheWalletFallsBelowZero) {
    // Each night starts from a save whose money, with the one guest's reward of 10, leaves exactly
    // 0 or -1 after the demand. The guest (Fox) waits at the door until the time is up and is
    // then sent away, which ends the night.
    for (int night = 1; night <= 5; ++night) {
        for (const int left : {0, -1}) {
            SCOPED_TRACE("night " + std::to_string(night) + ", " + std::to_string(left) +
                         " left after the demand");
            const int demand = 10 * night;
            const std::string stored = Stored(demand - 10 + left, night - 1);
            const PlayedRun run = Play(kContinueIntoTheNight +
                                           "dump\n"  // 0: the night starts
                                           "wait 62\n"
                                           "dump\n"  // 1: the time is up, Fox still at the door
                                           "tap EndButton\n"
                                           "wait 5.5\n"
                                           "dump\n"  // 2
                                           "wait 3.5\n"
                                           "dump\n"  // 3
                                           "tap CompleteDayPanel/Panel/NextDayButton\n"
                                           "wait 1\n"
                                           "dump\n",  // 4: only after a night that passed
                                       stored);
            const std::vector<Json>& d = run.dumps;
            const bool passes = left == 0;
            const bool lastNight = night == 5;
            ASSERT_EQ(d.size(), passes && !lastNight ? 5u : 4u) << run.outcome.err;
            EXPECT_EQ(Text(d[0], kTimer), "01:00");
            EXPECT_EQ(Text(d[0], kBully), std::to_string(-demand));
            EXPECT_EQ(Door(d[1])["guest"], 103);
            EXPECT_TRUE(Door(d[1])["guestAtDoor"].get<bool>());
            EXPECT_EQ(Text(d[1], kTimer), "00:00");
            EXPECT_FALSE(Visible(d[1], kResults));  // the night waits for the guest to leave
            if (passes) {
                EXPECT_TRUE(Visible(d[3], lastNight ? kWin : kResults));
                EXPECT_FALSE(Visible(d[3], kBullies));
                if (lastNight) {
                    EXPECT_EQ(run.SavedProgress(), stored);
                } else {
                    EXPECT_EQ(Text(d[4], kWallet), "0");
                    EXPECT_EQ(run.SavedProgress(), Stored(0, night, 3, 3, 3, "103"));
                }
                continue;
            }
            // The bullies walk in from the street and speak, then their game over shows.
            EXPECT_TRUE(Door(d[2])["characterOnStage"].get<bool>());
            EXPECT_EQ(Text(d[2], kSubtitles), "Pay up.");
            EXPECT_EQ(Text(d[3], kWallet), "-1");
            EXPECT_TRUE(Visible(d[3], kBullies));
            EXPECT_TRUE(Visible(d[3], "Gameplay/GameOverPanelGopnik/Panel/RestartButton"));
            EXPECT_FALSE(Visible(d[3], kGameOver));
            EXPECT_FALSE(Visible(d[3], kResults));
            EXPECT_FALSE(Visible(d[3], kWin));
            EXPECT_TRUE(Door(d[3])["gameOver"].get<bool>());
            EXPECT_EQ(d[3]["timeScale"], 0.0);
            EXPECT_EQ(run.SavedProgress(), stored);  // nothing saved
        }
    }
}

// The audio player's state on the object at `path` in a dump ({"clip", "playing", ...}).
Json Player(const Json& dump, const std::string& path) {
    const Json* object = pack_run::Object(dump, path);
    if (object != nullptr && object->contains("components")) {
        for (const Json& component : (*object)["components"]) {
            if (component["type"] == "AudioPlayer") {
                return component["state"];
            }
        }
    }
    return Json();
}

// Like every other ending, the bullies' game over is read out in the current language, with
// its text in that language.
TEST(NightRun, TheBulliesGameOverSpeaksItsTextInEveryLanguage) {
    std::vector<std::string> descriptions;
    for (const char* language : {"en", "ru", "de", "es", "tr"}) {
        SCOPED_TRACE(language);
        const PlayedRun run = Play(kContinueIntoTheNight + "wait 62\ntap EndButton\nwait 9\ndump\n",
                                   Stored(-1, 0), std::string("--device-language ") + language);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1u);
        const Json& over = run.dumps[0];
        ASSERT_TRUE(Visible(over, kBullies));
        const Json voice = Player(over, kBullies);
        ASSERT_TRUE(voice.is_object());
        EXPECT_TRUE(voice["playing"].get<bool>());
        EXPECT_TRUE(voice["clip"].get<std::string>().starts_with(std::string("voices/") + language +
                                                                 "/narrator/"))
            << voice["clip"];
        descriptions.push_back(Text(over, kBullies + "/Panel/Description"));
        EXPECT_FALSE(descriptions.back().empty());
    }
    for (std::size_t i = 1; i < descriptions.size(); ++i) {
        EXPECT_NE(descriptions[i], descriptions[0]) << descriptions[i];
    }
}

TEST(NightRun, FalseGuestsLetInShowTheirEndingAndTheContinueComesOnceANight) {
    // Fox (with an ending of its own) is let in with some 50 s left: continue offered and taken
    // (the advertisement completes at once). Then Ann is let in, and Cat (no ending text).
    const PlayedRun run = Play(kContinueIntoTheNight +
                                   "wait 9\n"
                                   "tap EntryButton\n"
                                   "wait 2\n"
                                   "dump\n"  // 0: Fox's game over
                                   "tap GameOverPanel/Panel/ContinueButton\n"
                                   "wait 3\n"
                                   "dump\n"  // 1: play goes on with Ann
                                   "tap EntryButton\n"
                                   "wait 4\n"
                                   "dump\n"  // 2: Cat at the door
                                   "tap EntryButton\n"
                                   "wait 2\n"
                                   "dump\n",  // 3: Cat's game over
                               Stored(40, 1), "--ads complete");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const std::vector<Json>& d = run.dumps;
    const std::string description = "Gameplay/GameOverPanel/Panel/Description";

    EXPECT_TRUE(Visible(d[0], kGameOver));
    EXPECT_FALSE(Visible(d[0], kBullies));
    EXPECT_EQ(Text(d[0], description), "The fox ate the whole party.");
    EXPECT_TRUE(Visible(d[0], kContinue));
    EXPECT_TRUE(Visible(d[0], kRestart));
    EXPECT_EQ(d[0]["timeScale"], 0.0);
    const std::string stoodAt = Text(d[0], kTimer);

    EXPECT_FALSE(Visible(d[1], kGameOver));
    EXPECT_EQ(d[1]["timeScale"], 1.0);
    EXPECT_FALSE(Door(d[1])["gameOver"].get<bool>());
    EXPECT_EQ(Door(d[1])["guest"], 101);
    EXPECT_LT(Text(d[1], kTimer), stoodAt);  // the timer ran on from where it stood
    EXPECT_GT(Text(d[1], kTimer), "00:40");

    EXPECT_EQ(Door(d[2])["guest"], 104);
    EXPECT_TRUE(Visible(d[3], kGameOver));
    EXPECT_EQ(Text(d[3], description), "The default ending.");
    EXPECT_FALSE(Visible(d[3], kContinue));  // the night's continue has been used
    EXPECT_TRUE(Visible(d[3], kRestart));
    EXPECT_EQ(run.SavedProgress(), Stored(40, 1));  // a game over saves nothing
}

TEST(NightRun, AContinueIsOfferedOnlyWithMoreThanTenSecondsLeft) {
    // Fox is let in after waiting at the door; the game over comes on its arrival, 1.2 s later.
    struct Case {
        double wait;  // from the night's start to letting Fox in
        bool offered;
    };
    for (const Case c : {Case{47, true}, Case{50, false}}) {  // about 11.8 s and 8.8 s left
        SCOPED_TRACE("let in after " + std::to_string(c.wait) + " s");
        const PlayedRun run = Play(kContinueIntoTheNight + "wait " + std::to_string(c.wait) +
                                       "\ntap EntryButton\nwait 2\ndump\n",
                                   Stored(40, 1), "--ads complete");
        ASSERT_EQ(run.dumps.size(), 1u) << run.outcome.err;
        EXPECT_TRUE(Visible(run.dumps[0], kGameOver));
        EXPECT_EQ(Visible(run.dumps[0], kContinue), c.offered);
        EXPECT_TRUE(Visible(run.dumps[0], kRestart));
    }
}

TEST(NightRun, AfterTheAppIsKilledMidNightTheMenuContinueReplaysThatNight) {
    // Night 3 from the save of night 2's end; two guests judged (+20), then the app is gone.
    const std::string stored = Stored(190, 2, 2, 2, 2, "103,102");
    const PlayedRun killed =
        Play(kContinueIntoTheNight + JudgeEach({{"Cat", {}}, {"Ann", {"Candy"}}}, 14, 14) +
                 "wait 3\ndump\n",
             stored);
    ASSERT_EQ(killed.dumps.size(), 3u) << killed.outcome.err;
    EXPECT_EQ(Text(killed.dumps[2], kWallet), "210");
    ASSERT_EQ(killed.SavedProgress(), stored);  // still the save of the last completed night

    const PlayedRun again = Play(
        "wait 1\n"
        "dump\n"  // 0: the menu
        "tap ContinueButton\n"
        "wait 1\n"
        "dump\n"  // 1: the shop
        "tap ShopPanel/NextDayButton\n"
        "wait 4\n"
        "dump\n",  // 2: the night's character
        *killed.SavedProgress());
    ASSERT_EQ(again.dumps.size(), 3u) << again.outcome.err;
    EXPECT_TRUE(Visible(again.dumps[0], "MainMenu/ContinueButton"));
    EXPECT_TRUE(Visible(again.dumps[1], kShop));
    EXPECT_EQ(Text(again.dumps[1], kWallet), "190");
    EXPECT_EQ(Text(again.dumps[1], kCalendar), "3");
    EXPECT_EQ(Door(again.dumps[2])["night"], 3);
    EXPECT_EQ(Text(again.dumps[2], kSubtitles), "Night 3 begins.");
    EXPECT_EQ(Text(again.dumps[2], kBully), "-30");
    EXPECT_EQ(Text(again.dumps[2], kWallet), "190");
}

}  // namespace
