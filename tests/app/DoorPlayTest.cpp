#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PackRun.h"

// The door's instruments (treats, scanner, results panel, language) and the guided night, played
// on the test pack as the binary plays it. With `--seed 1` a night's guests come in the order Fox
// (103), Ann (101), Cat (104), Ben (102), none asking for a treat at first; with `--seed 3` Ann
// comes first asking for a cake, then Ben asking for a candy, then Cat.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Text;
using pack_run::Visible;

// A stored run past the guided night, in its first night, with the given session fields.
std::string PastTutorial(const Json& session) {
    Json progress = {{"Session", session}, {"Tutor", {{"IsPassed", true}}}};
    progress["Session"].emplace("CurrentNight", 0);
    return progress.dump();
}

// From the menu through the shop into the night, until the first guest stands at the door
// (the night's character speaks first, then the guest hops in).
const std::string kToFirstGuest =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\n";
// The same, stopping just after the night has started (the shop closed and saved).
const std::string kIntoTheNight =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 1\n";

const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kPanel = "Gameplay/CompleteDayPanel";
const std::string kCharges = "Gameplay/Scanner/Button/Charges/ValueText";
const std::string kTrueSignal = "Gameplay/Scanner/Button/TrueSignal";
const std::string kFalseSignal = "Gameplay/Scanner/Button/FalseSignal";

// The treat pictures of a stack ("Candy" or "Cake") in a dump.
int Pictures(const Json& dump, const std::string& stack) {
    const std::string picture = "Gameplay/TreatsPlate/" + stack + "/View/" + stack;
    int count = 0;
    for (const Json& object : dump["objects"]) {
        count += object["path"] == picture ? 1 : 0;
    }
    return count;
}

bool Interactable(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && (*object)["interactable"].get<bool>();
}
bool Enabled(const Json& dump, const std::string& path) {
    const Json* object = Object(dump, path);
    return object != nullptr && (*object)["enabled"].get<bool>();
}

Json Saved(const pack_run::Run& run) {
    const auto text = run.SavedProgress();
    return text ? Json::parse(*text) : Json();
}
int SavedTreats(const Json& saved, const std::string& type) {
    for (const Json& line : saved["Session"]["Treats"]) {
        if (line["Type"] == type) {
            return line["Value"].get<int>();
        }
    }
    return -1;
}

Json Ids(std::initializer_list<const char*> names) {
    Json list = Json::array();
    for (const char* name : names) {
        list.push_back(name);
    }
    return list;
}

// --- The night results panel ---------------------------------------------------------------

struct DoublingCase {
    const char* name;
    const char* night;   // what happens at the door, up to the time running out
    const char* flags;   // how the advertisement ends
    const char* earned;  // the panel's earned money
    int goldAtEnd;       // money saved at the night's end
    bool paid;           // whether the advertisement paid
    int goldAfter;       // money after the x2 button
};

TEST(DoorPlay, DoubledEarningsPayTheNightAgainOnlyForAWatchedAdvertisement) {
    // Winning night: Fox sent away, Ann let in, the time runs out with Cat at the door, sent away:
    // 40 + 30 - 10 for the bullies = 60, earned 20. Losing night: a candy bought for 5, Fox sent
    // away after the time ran out: 40 - 5 + 10 - 10 = 35, earned -5, so the doubling pays 25.
    const char* winning =
        "dump\ntap EndButton\nwait 4\ndump\ntap EntryButton\nwait 60\ndump\ntap EndButton\n";
    const char* losing = "dump\ntap TreatsPlate/Candy/BuyButton\nwait 60\ndump\ntap EndButton\n";
    const DoublingCase cases[] = {
        {"winning night, watched", winning, "--ads complete", "20", 60, true, 80},
        {"losing night, watched", losing, "--ads complete", "-5", 35, true, 60},
        {"winning night, closed early", winning, "--ads close", "20", 60, false, 60},
    };
    for (const DoublingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Play(kToFirstGuest + c.night +
                                  "wait 3\ndump\ntap CompleteDayPanel/Panel/NextDayButtonX2\n"
                                  "wait 2\ndump\n",
                              PastTutorial({{"Gold", 40}}), c.flags);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_GE(run.dumps.size(), 3u);
        EXPECT_EQ(Door(run.dumps.front())["guest"], 103);  // the night goes as planned
        const Json& results = run.dumps[run.dumps.size() - 2];
        const Json& after = run.dumps.back();
        ASSERT_TRUE(Visible(results, kPanel));
        EXPECT_EQ(Text(results, kPanel + "/Panel/EarnedMoneyRow/EarnedMoney"), c.earned);
        EXPECT_EQ(Text(results, kWallet), std::to_string(c.goldAtEnd));

        EXPECT_EQ(Text(after, kWallet), std::to_string(c.goldAfter));
        EXPECT_EQ(Saved(run)["Session"]["Gold"], c.goldAfter);
        EXPECT_EQ(Visible(after, kPanel), !c.paid);
        EXPECT_EQ(Visible(after, "Gameplay/ShopPanel"), c.paid);
        if (!c.paid) {  // the player can still continue as usual
            EXPECT_TRUE(Interactable(after, kPanel + "/Panel/NextDayButton"));
        }
    }
}

// --- Treats ----------------------------------------------------------------------------------

TEST(DoorPlay, AGivenTreatLeavesTheStackOncePerGuestAndCountsAsEaten) {
    const auto run = Play(kToFirstGuest +
                              "dump\ntap TreatsPlate/Cake/Give\ndump\ntap TreatsPlate/Cake/Give\n"
                              "dump\ntap EntryButton\nwait 2.5\ndump\n"
                              "wait 60\ntap EndButton\nwait 3\ndump\n",
                          PastTutorial({{"Gold", 40}}), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    const Json& atDoor = run.dumps[0];
    ASSERT_EQ(Door(atDoor)["guest"], 101);
    ASSERT_EQ(Door(atDoor)["wants"], Ids({"Cake"}));
    EXPECT_EQ(Pictures(atDoor, "Cake"), 3);

    const Json& given = run.dumps[1];
    EXPECT_EQ(Door(given)["given"], Ids({"Cake"}));
    EXPECT_EQ(Pictures(given, "Cake"), 2);
    EXPECT_EQ(Pictures(given, "Candy"), 3);
    EXPECT_FALSE(Interactable(given, "Gameplay/TreatsPlate/Cake/Give"));
    // A second tap for the same guest gives nothing.
    EXPECT_EQ(Door(run.dumps[2])["given"], Ids({"Cake"}));
    EXPECT_EQ(Pictures(run.dumps[2], "Cake"), 2);

    // Ann had her cake: the reward, no reproach.
    const Json& letIn = run.dumps[3];
    EXPECT_EQ(Text(letIn, kWallet), "50");
    EXPECT_FALSE(Door(letIn)["characterOnStage"].get<bool>());
    EXPECT_TRUE(Interactable(letIn, "Gameplay/TreatsPlate/Cake/Give"));  // the next guest's

    const Json& results = run.dumps[4];
    ASSERT_TRUE(Visible(results, kPanel));
    EXPECT_EQ(Text(results, kPanel + "/Panel/EatenTreatsRow/EatenTreats"), "1");
    EXPECT_EQ(Text(results, kPanel + "/Panel/UneatenTreatsRow/UneatenTreats"), "0");
    const Json saved = Saved(run);
    EXPECT_EQ(SavedTreats(saved, "Cake"), 2);
    EXPECT_EQ(SavedTreats(saved, "Candy"), 3);
}

TEST(DoorPlay, BuyingATreatNeedsItsPriceTakesItAndSavesAtOnce) {
    // 13 money: a cake (8) leaves 5, too little for a second cake but just enough for a candy (5).
    const auto run = Play(kIntoTheNight +
                              "tap TreatsPlate/Cake/BuyButton\nwait 1\ndump\n"
                              "tap TreatsPlate/Cake/BuyButton\nwait 1\ndump\n"
                              "tap TreatsPlate/Candy/BuyButton\nwait 1\ndump\n"
                              "tap TreatsPlate/Candy/BuyButton\nwait 1\ndump\n",
                          PastTutorial({{"Gold", 13}}));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    struct Expected {
        const char* wallet;
        int candies;
        int cakes;
    };
    const Expected expected[] = {{"5", 3, 4}, {"5", 3, 4}, {"0", 4, 4}, {"0", 4, 4}};
    for (std::size_t i = 0; i < run.dumps.size(); ++i) {
        SCOPED_TRACE("after purchase " + std::to_string(i + 1));
        EXPECT_EQ(Text(run.dumps[i], kWallet), expected[i].wallet);
        EXPECT_EQ(Pictures(run.dumps[i], "Candy"), expected[i].candies);
        EXPECT_EQ(Pictures(run.dumps[i], "Cake"), expected[i].cakes);
        // Buying with money never brings up the advertisement button.
        EXPECT_FALSE(Visible(run.dumps[i], "Gameplay/TreatsPlate/Candy/AdvertisementButton"));
    }
    // The run stops mid-night: only the purchases themselves can have saved this.
    const Json saved = Saved(run);
    EXPECT_EQ(saved["Session"]["Gold"], 0);
    EXPECT_EQ(SavedTreats(saved, "Candy"), 4);
    EXPECT_EQ(SavedTreats(saved, "Cake"), 4);
}

TEST(DoorPlay, AnEmptyStackOffersOneTreatForAWatchedAdvertisementWithoutSaving) {
    const Json session = {
        {"Gold", 40},
        {"Treats", {{{"Type", "Candy"}, {"Value", 0}}, {{"Type", "Cake"}, {"Value", 3}}}}};
    const auto run = Play(kIntoTheNight +
                              "dump\ntap TreatsPlate/Candy/AdvertisementButton\nwait 0.5\ndump\n"
                              "tap TreatsPlate/Candy/Give\ndump\n",
                          PastTutorial(session), "--ads complete");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::string candyAd = "Gameplay/TreatsPlate/Candy/AdvertisementButton";

    const Json& empty = run.dumps[0];
    EXPECT_TRUE(Visible(empty, candyAd));
    EXPECT_FALSE(Visible(empty, "Gameplay/TreatsPlate/Cake/AdvertisementButton"));
    EXPECT_EQ(Pictures(empty, "Candy"), 0);

    const Json& rewarded = run.dumps[1];
    EXPECT_EQ(Pictures(rewarded, "Candy"), 1);
    EXPECT_FALSE(Visible(rewarded, candyAd));
    EXPECT_EQ(Text(rewarded, kWallet), "40");

    // Giving that one treat empties the stack again and brings the button back at once.
    EXPECT_EQ(Door(run.dumps[2])["given"], Ids({"Candy"}));
    EXPECT_EQ(Pictures(run.dumps[2], "Candy"), 0);
    EXPECT_TRUE(Visible(run.dumps[2], candyAd));

    // The last save was the shop's closing at the night's start: the reward did not save.
    const Json saved = Saved(run);
    EXPECT_EQ(SavedTreats(saved, "Candy"), 0);
    EXPECT_EQ(saved["Session"]["Gold"], 40);
}

TEST(DoorPlay, ATrueGuestLetInWithoutItsTreatPaysTheForfeitAndIsReproachedOnce) {
    // Ann asks for a cake and Ben for a candy; both are let in without.
    const auto run = Play(kToFirstGuest +
                              "dump\ntap EntryButton\nwait 5.5\ndump\nwait 4.5\ndump\n"
                              "tap EntryButton\nwait 2.5\ndump\n",
                          PastTutorial({{"Gold", 40}}), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    ASSERT_EQ(Door(run.dumps[0])["guest"], 101);
    ASSERT_EQ(Door(run.dumps[0])["wants"], Ids({"Cake"}));

    const Json& reproach = run.dumps[1];
    EXPECT_EQ(Text(reproach, kWallet), "35");
    EXPECT_TRUE(Door(reproach)["characterOnStage"].get<bool>());
    EXPECT_EQ(Text(reproach, "Gameplay/Subtitles/Text"), "You forgot the treat.");

    // Once the reproach has left, the next guest comes.
    const Json& next = run.dumps[2];
    ASSERT_EQ(Door(next)["guest"], 102);
    ASSERT_TRUE(Door(next)["guestAtDoor"].get<bool>());
    ASSERT_EQ(Door(next)["wants"], Ids({"Candy"}));

    // The second time in the night costs the forfeit again, but nobody comes to reproach.
    const Json& second = run.dumps[3];
    EXPECT_EQ(Text(second, kWallet), "30");
    EXPECT_FALSE(Door(second)["characterOnStage"].get<bool>());
    EXPECT_EQ(Door(second)["guest"], 104);
}

TEST(DoorPlay, AMissingTreatLateInTheNightCostsTheForfeitWithoutAReproach) {
    // Ann, asking for a cake, is let in without it with about 3 s of the night left.
    const auto run = Play(kToFirstGuest + "wait 47\ndump\ntap EntryButton\nwait 2\ndump\n",
                          PastTutorial({{"Gold", 40}}), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_EQ(Door(run.dumps[0])["guest"], 101);
    ASSERT_EQ(Text(run.dumps[0], "Gameplay/TopBar/Timer/Text"), "00:04");

    const Json& after = run.dumps[1];
    EXPECT_EQ(Text(after, kWallet), "35");
    EXPECT_FALSE(Door(after)["characterOnStage"].get<bool>());
    EXPECT_EQ(Door(after)["guest"], 102);  // the next guest comes at once
}

// --- The scanner -----------------------------------------------------------------------------

TEST(DoorPlay, AChargedScanShowsTheVerdictAndSpendsOneChargePerGuest) {
    const auto run = Play(kToFirstGuest +
                              "tap Scanner/Button\ndump\ntap Scanner/Button\ndump\n"
                              "tap EndButton\nwait 4\ndump\ntap Scanner/Button\ndump\n",
                          PastTutorial({{"Gold", 40}, {"ScannerValue", 2}}));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 4u);

    const Json& fox = run.dumps[0];
    ASSERT_EQ(Door(fox)["guest"], 103);
    EXPECT_TRUE(Visible(fox, kFalseSignal));
    EXPECT_FALSE(Visible(fox, kTrueSignal));
    EXPECT_TRUE(Visible(fox, "Gameplay/Scanner/Button/ScanAnimator"));
    EXPECT_EQ(Text(fox, kCharges), "1");
    EXPECT_FALSE(Interactable(fox, "Gameplay/Scanner/Button"));
    EXPECT_EQ(Text(run.dumps[1], kCharges), "1");  // one charged scan per guest

    // The next guest starts with the signals off and the scan possible again.
    const Json& annArrived = run.dumps[2];
    ASSERT_EQ(Door(annArrived)["guest"], 101);
    EXPECT_FALSE(Visible(annArrived, kFalseSignal));
    EXPECT_FALSE(Visible(annArrived, kTrueSignal));
    EXPECT_TRUE(Interactable(annArrived, "Gameplay/Scanner/Button"));

    const Json& ann = run.dumps[3];
    EXPECT_TRUE(Visible(ann, kTrueSignal));
    EXPECT_FALSE(Visible(ann, kFalseSignal));
    EXPECT_EQ(Text(ann, kCharges), "");  // no "0" when the last charge is spent
}

TEST(DoorPlay, WithoutChargesAScanDoesNothingUntilOneIsBoughtForItsPrice) {
    // 15 money buys exactly one charge; a second purchase finds too little.
    const auto run = Play(kToFirstGuest +
                              "dump\ntap Scanner/Button\ndump\n"
                              "tap Scanner/BuyButton\nwait 1\ndump\n"
                              "tap Scanner/BuyButton\nwait 1\ndump\n"
                              "tap Scanner/Button\ndump\n",
                          PastTutorial({{"Gold", 15}, {"ScannerValue", 0}}));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(Text(run.dumps[0], kCharges), "");

    const Json& idle = run.dumps[1];
    EXPECT_FALSE(Visible(idle, kTrueSignal));
    EXPECT_FALSE(Visible(idle, kFalseSignal));
    EXPECT_FALSE(Visible(idle, "Gameplay/Scanner/Button/ScanAnimator"));

    for (const Json* bought : {&run.dumps[2], &run.dumps[3]}) {
        EXPECT_EQ(Text(*bought, kCharges), "1");
        EXPECT_EQ(Text(*bought, kWallet), "0");
    }
    EXPECT_TRUE(Visible(run.dumps[4], kFalseSignal));
    EXPECT_EQ(Text(run.dumps[4], kCharges), "");

    // Saved by the purchase (the spent charge is saved only when the night ends).
    const Json saved = Saved(run);
    EXPECT_EQ(saved["Session"]["ScannerValue"], 1);
    EXPECT_EQ(saved["Session"]["Gold"], 0);
}

TEST(DoorPlay, AnAdvertisedScanShowsTheVerdictWithoutSpendingACharge) {
    struct Case {
        const char* flags;
        bool lit;
    };
    for (const Case c : {Case{"--ads complete", true}, Case{"--ads close", false}}) {
        SCOPED_TRACE(c.flags);
        // Ann, a true guest, at the door.
        const auto run = Play(kToFirstGuest + "tap Scanner/ScanButton\nwait 0.5\ndump\n",
                              PastTutorial({{"Gold", 40}, {"ScannerValue", 2}}),
                              std::string("--seed 3 ") + c.flags);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1u);
        const Json& dump = run.dumps[0];
        ASSERT_EQ(Door(dump)["guest"], 101);
        EXPECT_EQ(Visible(dump, kTrueSignal), c.lit);
        EXPECT_FALSE(Visible(dump, kFalseSignal));
        EXPECT_EQ(Text(dump, kCharges), "2");
        EXPECT_TRUE(Interactable(dump, "Gameplay/Scanner/Button"));
    }
}

// A guest scanned and judged takes the verdict away with it: the signals are off while the host
// reproaches a true guest sent away, under the game over of a false one let in, and on the
// results panel of a night that ran out while a guest stood at the door.
TEST(DoorPlay, TheScannersVerdictLeavesWithTheGuest) {
    struct Case {
        const char* after;  // what follows the scan
        const char* flags;
        int guest;
        const char* lit;  // the signal the scan lights
    };
    const Case cases[] = {
        {"tap EndButton\nwait 2\n", "--seed 3", 101, "TrueSignal"},
        {"tap EntryButton\nwait 2\n", "--seed 1", 103, "FalseSignal"},
        {"wait 55\ntap EndButton\nwait 3\n", "--seed 1", 103, "FalseSignal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        const auto run =
            Play(kToFirstGuest + "tap Scanner/Button\ndump\n" + c.after + "dump\nwait 2\ndump\n",
                 PastTutorial({{"Gold", 40}, {"ScannerValue", 2}}), c.flags);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 3u);
        ASSERT_EQ(Door(run.dumps[0])["guest"], c.guest);
        EXPECT_TRUE(Visible(run.dumps[0], std::string("Gameplay/Scanner/Button/") + c.lit));
        for (std::size_t i : {1u, 2u}) {
            SCOPED_TRACE("dump " + std::to_string(i));
            const Json& gone = run.dumps[i];
            EXPECT_FALSE(Door(gone)["guestAtDoor"].get<bool>());
            EXPECT_TRUE(Door(gone)["characterOnStage"].get<bool>() ||
                        Door(gone)["gameOver"].get<bool>() || Visible(gone, kPanel));
            EXPECT_FALSE(Visible(gone, kTrueSignal));
            EXPECT_FALSE(Visible(gone, kFalseSignal));
            EXPECT_EQ(Text(gone, kCharges), "1");
        }
    }
}

// A scan with nobody at the door does nothing: while the night's host walks back the doorway is
// empty (on the first night after a continue no guest has come yet), and no charge is spent.
TEST(DoorPlay, AnEmptyDoorwayCannotBeScanned) {
    const auto run = Play(
        "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\n"
        "wait 5.8\ntap Scanner/Button\ndump\n",
        PastTutorial({{"Gold", 40}, {"ScannerValue", 2}}));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& empty = run.dumps[0];
    ASSERT_FALSE(Door(empty)["guestAtDoor"].get<bool>());
    ASSERT_FALSE(Door(empty)["characterOnStage"].get<bool>());

    EXPECT_FALSE(Visible(empty, kTrueSignal));
    EXPECT_FALSE(Visible(empty, kFalseSignal));
    EXPECT_EQ(Text(empty, kCharges), "2");
}

// --- The guided night ------------------------------------------------------------------------

struct TutorStep {
    const char* button;  // what the player taps to end the step
    const char* wait;    // seconds from the previous tap until the step is shown
};
// The first button of each step, in the order of the steps; hint N belongs to step N.
const TutorStep kSteps[] = {
    {"Gameplay/PasportViewButton", "9"},        {"Gameplay/PasportView", "2.5"},
    {"Gameplay/TreatsPlate/Candy/Give", "2.5"}, {"Gameplay/EntryButton", "2.5"},
    {"Gameplay/Scanner/Button", "5.5"},         {"Gameplay/EndButton", "2.5"},
};
constexpr std::size_t kStepCount = std::size(kSteps);

std::string Hint(std::size_t step) {
    return "Gameplay/TutorHints/Hint" + std::to_string(step + 1);
}

// A new game through every step: for each, a dump once it is shown and one after its tap. In the
// first step the player also tries to let the guest in early.
std::string GuidedNight() {
    std::string script = "wait 1\ntap NewGameButton\nwait 1\n";
    for (std::size_t i = 0; i < kStepCount; ++i) {
        script += std::string("wait ") + kSteps[i].wait + "\ndump\n";
        if (i == 0) {
            script += "tap EntryButton\n";
        }
        script += std::string("tap ") + kSteps[i].button + "\ndump\n";
    }
    return script;
}

TEST(DoorPlay, TheGuidedNightRunsItsStepsInOrderAndSavesItsPassingAtTheLastOne) {
    const auto run = Play(GuidedNight());
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2 * kStepCount);
    for (std::size_t i = 0; i < kStepCount; ++i) {
        SCOPED_TRACE(std::string("step ") + std::to_string(i + 1) + ": " + kSteps[i].button);
        const Json& shown = run.dumps[2 * i];
        const Json& ended = run.dumps[2 * i + 1];
        for (std::size_t j = 0; j < kStepCount; ++j) {
            EXPECT_EQ(Visible(shown, Hint(j)), i == j) << Hint(j);
            EXPECT_EQ(Enabled(shown, kSteps[j].button), i == j) << kSteps[j].button;
        }
        EXPECT_FALSE(Visible(ended, Hint(i)));
        EXPECT_EQ(Text(shown, "Gameplay/TopBar/Timer/Text"), "01:00");
        EXPECT_FALSE(Door(shown)["tutorialPassed"].get<bool>());
    }
    // Ann, asking for the candy of step 3, stayed at the door when tapped in too early.
    EXPECT_EQ(Door(run.dumps[0])["wants"], Ids({"Candy"}));
    EXPECT_EQ(Door(run.dumps[1])["guest"], 101);
    EXPECT_TRUE(Door(run.dumps[1])["guestAtDoor"].get<bool>());
    EXPECT_EQ(Door(run.dumps[8])["guest"], 103);  // then Fox

    // After the last step every step's button works again, and the passing is saved at once:
    // the run stops before the closing character has even spoken.
    const Json& last = run.dumps.back();
    for (const TutorStep& step : kSteps) {
        EXPECT_TRUE(Enabled(last, step.button)) << step.button;
    }
    EXPECT_TRUE(Door(last)["characterOnStage"].get<bool>());
    EXPECT_EQ(Saved(run)["Tutor"]["IsPassed"], true);
}

TEST(DoorPlay, TheGuidedNightsTimerWaitsForTheClosingCharacter) {
    std::string script = GuidedNight();
    for (int i = 0; i < 16; ++i) {
        script += "wait 0.5\ndump\n";
    }
    const auto run = Play(script);
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2 * kStepCount + 16);

    bool spoken = false;
    bool counted = false;
    for (std::size_t i = 2 * kStepCount; i < run.dumps.size(); ++i) {
        const Json& dump = run.dumps[i];
        const Json door = Door(dump);
        const std::string timer = Text(dump, "Gameplay/TopBar/Timer/Text");
        if (!spoken) {
            EXPECT_EQ(timer, "01:00") << "dump " << i;
            if (Text(dump, "Gameplay/Subtitles/Text") == "Well done.") {
                spoken = true;
            }
        } else if (door["tutorialPassed"].get<bool>() && timer != "01:00") {
            counted = true;
        }
    }
    EXPECT_TRUE(spoken);
    EXPECT_TRUE(counted);
    const Json& end = run.dumps.back();
    EXPECT_TRUE(Door(end)["tutorialPassed"].get<bool>());
    EXPECT_FALSE(Door(end)["characterOnStage"].get<bool>());
    EXPECT_LT(Text(end, "Gameplay/TopBar/Timer/Text"), "01:00");
}

// --- A language change at the door -----------------------------------------------------------

TEST(DoorPlay, ALanguageChangeRefillsThePassportsAndRetypesTheLineKeepingTheWish) {
    const auto run = Play(kToFirstGuest +
                              "wait 3\ndump\ntap TopBar/PauseButton\n"
                              "tap PauseMenu/Panel/Languages/LanguageButtonDE\n"
                              "tap PauseMenu/Panel/ResumeButton\nwait 3\ndump\n",
                          PastTutorial({{"Gold", 40}}), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& before = run.dumps[0];
    const Json& after = run.dumps[1];
    ASSERT_EQ(Door(before)["guest"], 101);
    ASSERT_EQ(Door(before)["wants"], Ids({"Cake"}));
    EXPECT_EQ(Text(before, "Gameplay/Subtitles/Text"), "Hi, I am Ann.");

    EXPECT_EQ(Door(after)["guest"], 101);
    EXPECT_TRUE(Door(after)["guestAtDoor"].get<bool>());
    EXPECT_EQ(Door(after)["wants"], Door(before)["wants"]);
    const std::string content = "Gameplay/PasportView/Content/";
    for (const char* field : {"Title", "Name", "Purpose", "Place"}) {
        const std::string text = Text(after, content + field);
        EXPECT_NE(text, Text(before, content + field)) << field;
        EXPECT_TRUE(text.ends_with(" (de)")) << field << ": " << text;
    }
    EXPECT_TRUE(Text(after, content + "Name").ends_with("Ann (de)"));
    EXPECT_TRUE(Text(after, content + "Place").ends_with("Maple Street (de)"));
    // Both passports still mark the cake only.
    for (const std::string& marks :
         {content + "Lable/", std::string("Gameplay/PasportViewButton/Lable/")}) {
        EXPECT_NE(Object(after, marks + "Cake"), nullptr) << marks;
        EXPECT_EQ(Object(after, marks + "Candy"), nullptr) << marks;
    }
    EXPECT_EQ(Text(after, "Gameplay/Subtitles/Text"), "Hi, I am Ann. (de)");
}

// --- The passports -------------------------------------------------------------------------

// The large passport reads caption, one space, the guest's text, in every language.
TEST(DoorPlay, ThePassportsCaptionsAndTextsAreOneSpaceApartInEveryLanguage) {
    struct Case {
        const char* language;
        const char* name;
        const char* purpose;
        const char* place;
    };
    const Case cases[] = {
        {"en", "Name: Ann", "Purpose: Dancing", "From: Maple Street"},
        {"ru", "Имя: Ann (ru)", "Цель: Dancing (ru)", "Откуда: Maple Street (ru)"},
        {"de", "Name: Ann (de)", "Zweck: Dancing (de)", "Aus: Maple Street (de)"},
        {"es", "Nombre: Ann (es)", "Motivo: Dancing (es)", "De: Maple Street (es)"},
        {"tr", "Ad: Ann (tr)", "Amaç: Dancing (tr)", "Nereden: Maple Street (tr)"},
    };
    const std::string content = "Gameplay/PasportView/Content/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto run = Play(kToFirstGuest + "dump\n", PastTutorial({{"Gold", 40}}),
                              std::string("--seed 3 --device-language ") + c.language);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 1u);
        ASSERT_EQ(Door(run.dumps[0])["guest"], 101);
        EXPECT_EQ(Text(run.dumps[0], content + "Name"), c.name);
        EXPECT_EQ(Text(run.dumps[0], content + "Purpose"), c.purpose);
        EXPECT_EQ(Text(run.dumps[0], content + "Place"), c.place);
    }
}

// Whether `inner`'s rect on the canvas lies within `outer`'s, give or take a pixel.
bool Within(const Json& inner, const Json& outer) {
    for (const char* axis : {"x", "y"}) {
        const char* extent = axis[0] == 'x' ? "w" : "h";
        const double half = outer[extent].get<double>() / 2 + 1.0;
        const double innerHalf = inner[extent].get<double>() / 2;
        const double centre = outer[axis].get<double>();
        if (inner[axis].get<double>() - innerHalf < centre - half ||
            inner[axis].get<double>() + innerHalf > centre + half) {
            return false;
        }
    }
    return true;
}

// While the large passport flies out of the small one and back into it, everything on it (the
// portrait, the texts, the treat marks) grows and shrinks with the card, inside it, and fades
// out with it.
TEST(DoorPlay, TheLargePassportsContentsGrowAndShrinkWithTheCard) {
    std::string script = kToFirstGuest + "tap PasportViewButton\n";
    for (int i = 0; i < 8; ++i) {
        script += "frames 3\ndump\n";  // 0-7: opening
    }
    script += "wait 1\ndump\ntap PasportView\n";  // 8: open
    for (int i = 0; i < 8; ++i) {
        script += "frames 3\ndump\n";  // 9-16: closing
    }
    script += "wait 1\ndump\n";  // 17: closed
    const auto run = Play(script, PastTutorial({{"Gold", 40}}), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 18u);
    const std::string card = "Gameplay/PasportView";
    const Json* open = Object(run.dumps[8], card);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ((*open)["w"], 640.0);
    EXPECT_EQ((*open)["h"], 733.0);
    const double nameShare = Object(run.dumps[8], card + "/Content/Name")->at("w").get<double>() /
                             (*open)["w"].get<double>();
    int shrunk = 0;
    for (std::size_t i = 0; i + 1 < run.dumps.size(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i));
        const Json& dump = run.dumps[i];
        const Json* shown = Object(dump, card);
        ASSERT_NE(shown, nullptr);
        if (!(*shown)["visible"].get<bool>()) {
            continue;
        }
        shrunk += (*shown)["w"].get<double>() < 400.0 ? 1 : 0;
        for (const Json& object : dump["objects"]) {
            const std::string path = object["path"].get<std::string>();
            if (path.starts_with(card + "/Content/") &&
                (object.contains("text") || object.contains("picture"))) {
                EXPECT_TRUE(Within(object, *shown)) << path << " sticks out of the card";
            }
        }
        const Json* name = Object(dump, card + "/Content/Name");
        ASSERT_NE(name, nullptr);
        EXPECT_NEAR((*name)["w"].get<double>() / (*shown)["w"].get<double>(), nameShare, 0.01);
    }
    EXPECT_GE(shrunk, 2) << "the card is seen small on its way out and back";
    EXPECT_FALSE(Visible(run.dumps[17], card + "/Content/Name"));
    EXPECT_TRUE(
        Within(*Object(run.dumps[17], card), *Object(run.dumps[17], "Gameplay/PasportViewButton")));
}

}  // namespace
