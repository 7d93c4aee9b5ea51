#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/EventPack.h"
#include "app/PackRun.h"

// The nights' events played as the binary plays them, on the test pack with its events: night 2
// picks the right guest, night 3 has the screamer. Every run is played with --seed 1, so the
// guests come in a known order and the screamer creeps at known moments.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::State;
using pack_run::Text;
using pack_run::Visible;

const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kPick = "Gameplay/Events/PickEvent";
const std::string kAward = "Gameplay/Events/PickEvent/AwardView";
const std::string kScreamer = "Gameplay/Events/Screamer";
const std::string kScream = "Gameplay/Events/Screamer/ScreamObj";
const std::string kResults = "Gameplay/CompleteDayPanel";

// The stored progress of a run past the guided night, at the start of night `night` (from 0).
std::string Stored(int gold, int night) {
    return R"({"Session":{"Gold":)" + std::to_string(gold) + R"(,"CurrentNight":)" +
           std::to_string(night) + R"(},"Tutor":{"IsPassed":true}})";
}

// From the menu into the stored night: its character speaks one line and walks back, the first
// guest sets off and the event's character comes from the street with its line.
const std::string kIntoTheNight =
    "wait 1\n"
    "tap ContinueButton\n"
    "wait 1\n"
    "tap ShopPanel/NextDayButton\n";

// How many log lines of the run are exactly `line`.
int Logged(const pack_run::Run& run, const std::string& line) {
    std::istringstream log(game_process::ReadAll(run.Data() / "partydoor.log"));
    int count = 0;
    for (std::string read; std::getline(log, read);) {
        count += read == line ? 1 : 0;
    }
    return count;
}

// The saved money of a run.
int SavedGold(const pack_run::Run& run) {
    const auto saved = run.SavedProgress();
    return saved ? Json::parse(*saved)["Session"]["Gold"].get<int>() : -1;
}

// A pick night: the star's scout announces it; a wrong pick (tapped twice) costs nothing and the
// button waits for the next guest; the star comes third, picked twice it pays once and the award
// flies to it; at the night's end the event is settled as won, once, and saved with the night.
TEST(EventsPlay, APickNightPaysOneRightPickAndSettlesOnceAtTheNightsEnd) {
    const pack_run::Run run =
        pack_run::PlayOn(EventPack(),
                         kIntoTheNight +
                             "wait 16\n"
                             "dump\n"  // 0: Fox at the door, the pick shown
                             "tap PickEvent/Button\n"
                             "tap PickEvent/Button\n"
                             "wait 1\n"
                             "dump\n"  // 1: a wrong pick
                             "tap EndButton\n"
                             "wait 2.5\n"
                             "dump\n"  // 2: Ann at the door
                             "tap EntryButton\n"
                             "wait 2.5\n"
                             "dump\n"  // 3: the star at the door
                             "tap PickEvent/Button\n"
                             "tap PickEvent/Button\n"
                             "wait 0.5\n"
                             "dump\n"  // 4: the award flying
                             "wait 1\n"
                             "dump\n"  // 5: the award arrived
                             "tap EntryButton\n"
                             "wait 42\n"
                             "dump\n"  // 6: the time is up, Cat waits at the door
                             "tap EndButton\n"
                             "wait 3\n"
                             "dump\n",  // 7: the night's results
                         Stored(40, 1));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 8u);
    const std::vector<Json>& d = run.dumps;

    EXPECT_EQ(Door(d[0])["guest"], 103);
    EXPECT_TRUE(Visible(d[0], kPick + "/Button"));
    EXPECT_EQ(
        State(d[0], kPick),
        (Json{{"buttonEnabled", true}, {"finished", false}, {"imageShown", true}, {"guest", 50}}));
    EXPECT_EQ(State(d[1], kPick)["buttonEnabled"], false);
    EXPECT_EQ(Text(d[1], kWallet), "40");
    EXPECT_FALSE(Visible(d[1], kAward));
    EXPECT_EQ(Door(d[2])["guest"], 101);
    EXPECT_EQ(State(d[2], kPick)["buttonEnabled"], true);  // ready for the next guest
    EXPECT_EQ(Text(d[2], kWallet), "50");

    EXPECT_EQ(Door(d[3])["guest"], 50);
    EXPECT_TRUE(Door(d[3])["guestAtDoor"].get<bool>());
    EXPECT_EQ(Text(d[3], kWallet), "60");
    EXPECT_TRUE(Visible(d[4], kAward));
    EXPECT_EQ(
        State(d[4], kPick),
        (Json{{"buttonEnabled", false}, {"finished", true}, {"imageShown", false}, {"guest", 50}}));
    EXPECT_FALSE(Visible(d[5], kAward));
    EXPECT_EQ(Text(d[5], kWallet), "75");  // the award of 15, once

    EXPECT_EQ(Door(d[6])["guest"], 104);
    EXPECT_EQ(Text(d[6], "Gameplay/TopBar/Timer/Text"), "00:00");
    EXPECT_TRUE(Visible(d[6], kPick));
    EXPECT_EQ(State(d[6], "Gameplay/GameEventer")["settled"], false);
    EXPECT_TRUE(Visible(d[7], kResults));
    EXPECT_FALSE(Visible(d[7], kPick));
    EXPECT_EQ(State(d[7], "Gameplay/GameEventer"),
              (Json{{"event", 2}, {"settled", true}, {"isWin", true}}));
    EXPECT_EQ(Logged(run, "EndEvent Reward 10"), 1);
    // 40, four guests judged right, the award, the event's reward, less the bullies' 20.
    EXPECT_EQ(SavedGold(run), 85);
}

// A screamer night: the night watch announces it; the thing creeping to the door is tapped back
// twice, each time for 2, then reaches the centre: the scare shows, the event is lost (10 taken)
// and hidden, and the night's end settles nothing more.
TEST(EventsPlay, AScreamerNightTappedBackTwiceThenScaredIsLostOnce) {
    const pack_run::Run run = pack_run::PlayOn(EventPack(),
                                               kIntoTheNight +
                                                   "wait 14\n"
                                                   "dump\n"  // 0: shown, waiting
                                                   "wait 4.5\n"
                                                   "dump\n"  // 1: creeping in
                                                   "tap Screamer/Rect/Character\n"
                                                   "wait 1\n"
                                                   "dump\n"  // 2: driven back
                                                   "wait 5.75\n"
                                                   "dump\n"  // 3: creeping in from elsewhere
                                                   "tap Screamer/Rect/Character\n"
                                                   "wait 1\n"
                                                   "dump\n"  // 4: driven back again
                                                   "wait 7\n"
                                                   "dump\n"  // 5: at the centre: the scare
                                                   "wait 2\n"
                                                   "dump\n"  // 6: reported lost
                                                   "wait 27\n"
                                                   "tap EndButton\n"
                                                   "wait 3\n"
                                                   "dump\n",  // 7: the night's results
                                               Stored(40, 2));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 8u);
    const std::vector<Json>& d = run.dumps;

    EXPECT_EQ(State(d[0], kScreamer), (Json{{"state", "waiting"}, {"rotation", 0.0}}));
    EXPECT_EQ(State(d[1], kScreamer)["state"], "approaching");
    EXPECT_EQ(State(d[2], kScreamer)["state"], "waiting");
    EXPECT_EQ(Text(d[2], kWallet), "42");
    EXPECT_EQ(State(d[3], kScreamer)["state"], "approaching");
    EXPECT_NE(State(d[3], kScreamer)["rotation"], State(d[1], kScreamer)["rotation"]);
    EXPECT_EQ(State(d[4], kScreamer)["state"], "waiting");
    EXPECT_EQ(Text(d[4], kWallet), "44");
    EXPECT_EQ(State(d[5], kScreamer)["state"], "arrived");
    EXPECT_TRUE(Visible(d[5], kScream));
    EXPECT_TRUE(Visible(d[5], kScream + "/Scare"));

    EXPECT_FALSE(Visible(d[6], kScreamer));
    EXPECT_EQ(State(d[6], "Gameplay/GameEventer"),
              (Json{{"event", 3}, {"settled", true}, {"isWin", false}}));
    EXPECT_EQ(Text(d[6], kWallet), "34");
    EXPECT_TRUE(Visible(d[7], kResults));
    EXPECT_EQ(Logged(run, "EndEvent Reward 15"), 0);
    // 40, the two taps, the forfeit of 10, Fox sent away, less the bullies' 30.
    EXPECT_EQ(SavedGold(run), 14);
}

// A visiting character on stage covers the creeper with its tap surface, so the creeper holds
// still meanwhile. Fox is sent away, then Ann, a true guest: the host comes to reproach it while
// the creeper is on its way, and it waits where it stands until the host has gone; then it creeps
// on and a tap drives it back.
TEST(EventsPlay, TheCreeperHoldsStillWhileACharacterIsOnStage) {
    const std::string kCreeper = kScreamer + "/Rect/Character";
    const pack_run::Run run = pack_run::PlayOn(
        EventPack(),
        kIntoTheNight +
            "wait 15.5\n"
            "tap EndButton\n"  // Fox away
            "wait 2.5\n"
            "dump\n"           // 0: creeping in, Ann at the door
            "tap EndButton\n"  // Ann away: the host comes
            "wait 1.5\n"
            "dump\n"  // 1: the host on stage
            "wait 3\n"
            "dump\n"  // 2: still there; the creeper's approach would have ended by now
            "wait 3\n"
            "dump\n"  // 3: the host gone, the creeper on its way again
            "tap Screamer/Rect/Character\n"
            "wait 0.5\n"
            "dump\n",  // 4: driven back
        Stored(40, 2));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    const std::vector<Json>& d = run.dumps;
    const auto at = [&](const Json& dump) {
        const Json* creeper = pack_run::Object(dump, kCreeper);
        return creeper == nullptr ? Json() : Json::array({(*creeper)["x"], (*creeper)["y"]});
    };

    EXPECT_EQ(State(d[0], kScreamer)["state"], "approaching");
    EXPECT_TRUE(Door(d[0])["guestAtDoor"].get<bool>());
    for (const int held : {1, 2}) {
        SCOPED_TRACE(held);
        EXPECT_TRUE(Door(d[held])["characterOnStage"].get<bool>());
        EXPECT_EQ(State(d[held], kScreamer)["state"], "approaching");
        EXPECT_FALSE(Visible(d[held], kScream));
    }
    EXPECT_EQ(at(d[2]), at(d[1]));
    EXPECT_NE(at(d[1]), at(d[0]));

    EXPECT_FALSE(Door(d[3])["characterOnStage"].get<bool>());
    EXPECT_EQ(State(d[3], kScreamer)["state"], "approaching");
    EXPECT_NE(at(d[3]), at(d[2]));
    EXPECT_EQ(State(d[4], kScreamer)["state"], "waiting");
    EXPECT_EQ(Text(d[4], kWallet), std::to_string(std::stoi(Text(d[3], kWallet)) + 2));
    EXPECT_EQ(State(d[4], "Gameplay/GameEventer")["settled"], false);
}

}  // namespace
