#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PackRun.h"

// What a stored record brings into a run, played on the test pack by the real binary, each run a
// fresh process: the handled guests it lists and the values a run starts with.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Text;
using pack_run::Visible;

const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kCalendar = "Gameplay/TopBar/CalendarText";
const std::string kCharges = "Gameplay/Scanner/Button/Charges/ValueText";

// From the menu through the shop into the night, stopping just after the night has started (the
// shop closed and saved).
const std::string kIntoTheNight =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 1\n";

// A stored run past the guided night with the given session fields (its first night unless the
// session says otherwise).
std::string PastTutorial(Json session) {
    if (!session.contains("CurrentNight")) {
        session["CurrentNight"] = 0;
    }
    return Json{{"Session", session}, {"Tutor", {{"IsPassed", true}}}}.dump();
}

// The `state` value of the component `type` on the object at `path`, or -1 when there is none.
int StateValue(const Json& dump, const std::string& path, const std::string& type) {
    const Json* object = Object(dump, path);
    if (object == nullptr || !object->contains("components")) {
        return -1;
    }
    for (const Json& component : (*object)["components"]) {
        if (component["type"] == type && component.contains("state")) {
            return component["state"]["value"].get<int>();
        }
    }
    return -1;
}

// What a run shows it starts with: the wallet, the scanner's charges and both treat stacks.
struct Start {
    std::string wallet;
    int charges;
    int candies;
    int cakes;

    bool operator==(const Start&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Start& s) {
    return out << "wallet " << s.wallet << ", charges " << s.charges << ", candies " << s.candies
               << ", cakes " << s.cakes;
}
Start StartOf(const Json& dump) {
    return {Text(dump, kWallet), StateValue(dump, "Gameplay/Scanner", "ScannerMB"),
            StateValue(dump, "Gameplay/TreatsPlate/Candy", "TreatButtonMB"),
            StateValue(dump, "Gameplay/TreatsPlate/Cake", "TreatButtonMB")};
}

// --- The saved list of handled guests ------------------------------------------------------

// The guests who came to the door, one entry per visit: a dump every half second (a guest's hop
// takes 1.2 s, so a visit is always seen, and so is the gap between two), each followed by a
// send-away that a guest at the door obeys and anyone else ignores.
std::vector<int> Visits(const pack_run::Run& run) {
    std::vector<int> visits;
    bool atDoor = false;
    for (const Json& dump : run.dumps) {
        const Json door = Door(dump);
        const bool now = door.is_object() && door["guestAtDoor"].get<bool>();
        if (now && !atDoor) {
            visits.push_back(door["guest"].get<int>());
        }
        atDoor = now;
    }
    return visits;
}

TEST(SavedRun, TheGuestsHandledBeforeAContinueComeAgainOnlyOnceThePoolRunsDry) {
    struct Case {
        std::vector<int> handled;  // the stored list
        unsigned seed;
    };
    const Case cases[] = {{{103, 101}, 1}, {{103, 101}, 2}, {{101, 104}, 3}, {{102, 103, 104}, 4}};
    const std::vector<int> everyone = {101, 102, 103, 104};
    std::string night = "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\n";
    for (int i = 0; i < 150; ++i) {  // the night's 60 s and its end
        night += "wait 0.5\ndump\ntap EndButton\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + Json(c.handled).dump() + " handled");
        const auto run = Play(night, PastTutorial({{"Gold", 100}, {"DropoutsGuest", c.handled}}),
                              "--seed " + std::to_string(c.seed));
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        const std::vector<int> visits = Visits(run);
        const std::size_t first = everyone.size() - c.handled.size();
        ASSERT_GT(visits.size(), first + everyone.size()) << Json(visits).dump();

        // First the guests not yet handled, each once; then every guest again, in rounds.
        std::vector<int> expected;
        for (const int guest : everyone) {
            if (std::find(c.handled.begin(), c.handled.end(), guest) == c.handled.end()) {
                expected.push_back(guest);
            }
        }
        std::vector<int> round(visits.begin(), visits.begin() + first);
        std::sort(round.begin(), round.end());
        EXPECT_EQ(round, expected) << Json(visits).dump();
        std::size_t from = first;
        for (; from + everyone.size() <= visits.size(); from += everyone.size()) {
            round.assign(visits.begin() + from, visits.begin() + from + everyone.size());
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, everyone) << Json(visits).dump();
        }

        // The night's end saves who was handled since the pool was last filled with everyone.
        ASSERT_TRUE(Visible(run.dumps.back(), "Gameplay/CompleteDayPanel"));
        if (from == visits.size()) {
            from -= everyone.size();  // the last round ended with the night: no refill yet
        }
        const std::vector<int> sinceRefill(visits.begin() + from, visits.end());
        EXPECT_EQ(Json::parse(*run.SavedProgress())["Session"]["DropoutsGuest"], Json(sinceRefill))
            << Json(visits).dump();
    }
}

// --- The values a run starts with ----------------------------------------------------------

TEST(SavedRun, ANewGameAPlayAgainAndATryAgainOfTheFirstNightStartAlike) {
    // A new game: the guided night starts from a fresh record.
    const auto fresh = Play("wait 1\ntap NewGameButton\nwait 2\ndump\n");
    ASSERT_EQ(fresh.outcome.code, 0) << fresh.outcome.err;
    ASSERT_EQ(fresh.dumps.size(), 1u);
    const Start newGame = StartOf(fresh.dumps[0]);
    EXPECT_EQ(newGame, (Start{"10", 3, 3, 3}));
    EXPECT_EQ(Text(fresh.dumps[0], kCharges), "3");

    // The last night won (Fox, at the door when the time is up, sent away), then "Play again".
    const auto won =
        Play(kIntoTheNight +
                 "wait 61\ntap EndButton\nwait 9\ndump\n"
                 "tap WinPanel/Panel/Button\nwait 2\ndump\n",
             PastTutorial({{"Gold", 100}, {"CurrentNight", 4}, {"ScannerValue", 1}}), "--no-ads");
    ASSERT_EQ(won.outcome.code, 0) << won.outcome.err;
    ASSERT_EQ(won.dumps.size(), 2u);
    ASSERT_TRUE(Visible(won.dumps[0], "Gameplay/WinPanel"));
    EXPECT_EQ(StartOf(won.dumps[1]), newGame) << "play again";
    EXPECT_EQ(Text(won.dumps[1], kCalendar), "1");

    // The first night as the guided night leaves it, lost (Fox let in), then "Try the night
    // again": the scene starts anew from that save.
    const auto lost = Play(kIntoTheNight +
                               "wait 8\ntap EntryButton\nwait 3\ndump\n"
                               "tap GameOverPanel/Panel/RestartButton\nwait 2\ndump\n",
                           R"({"Tutor":{"IsPassed":true}})", "--no-ads");
    ASSERT_EQ(lost.outcome.code, 0) << lost.outcome.err;
    ASSERT_EQ(lost.dumps.size(), 2u);
    ASSERT_TRUE(Visible(lost.dumps[0], "Gameplay/GameOverPanel"));
    EXPECT_EQ(StartOf(lost.dumps[1]), newGame) << "try the night again";
}

}  // namespace
