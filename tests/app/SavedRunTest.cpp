#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"
#include "app/PackRun.h"

// What a stored record brings into a run, played on the test pack as the binary plays it, each run
// a fresh start of the game: the handled guests it lists, the values a run starts with, and
// records from outside the run.
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Object;
using pack_run::Play;
using pack_run::Text;
using pack_run::Visible;

const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kCalendar = "Gameplay/TopBar/CalendarText";
const std::string kBully = "Gameplay/BullyBadge/BullyText";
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

std::string Log(const pack_run::Run& run) {
    return game_process::ReadAll(run.Data() / "partydoor.log");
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

// --- Records from outside the run ----------------------------------------------------------

TEST(SavedRun, ARecordFromOutsideTheRunIsBroughtIntoItAndAValidOneIsKeptByteForByte) {
    struct Case {
        const char* name;
        int night;  // the night shown, counted from 1
        int charges;
        int candies;
        const char* session;  // the stored session fields that differ from a plain first night
        const char* line;     // the log line, or "" for a record left as it is
    };
    const Case cases[] = {
        {"night below the run", 1, 3, 3, R"({"CurrentNight": -3})",
         "saved CurrentNight -3 is outside the run (0 to 4); taken as 0"},
        {"night past the run", 5, 3, 3, R"({"CurrentNight": 9})",
         "saved CurrentNight 9 is outside the run (0 to 4); taken as 4"},
        {"night at the integer's end", 5, 3, 3, R"({"CurrentNight": 2147483647})",
         "saved CurrentNight 2147483647 is outside the run (0 to 4); taken as 4"},
        {"negative charges", 1, 0, 3, R"({"ScannerValue": -2})",
         "saved ScannerValue -2 is below 0; taken as 0"},
        {"negative treats", 1, 3, 0,
         R"({"Treats": [{"Type": "Candy", "Value": -4}, {"Type": "Cake", "Value": 3}]})",
         "saved Candy count -4 is below 0; taken as 0"},
        {"the last night, nothing left", 5, 0, 0,
         R"({"CurrentNight": 4, "ScannerValue": 0,
             "Treats": [{"Type": "Candy", "Value": 0}, {"Type": "Cake", "Value": 0}]})",
         ""},
        {"a night under way", 3, 3, 3,
         R"({"CurrentNight": 2, "Gold": 0, "DropoutsGuest": [104, 101]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field as the game writes it, so that a valid record can be compared as text.
        Json session = {
            {"Gold", 60},
            {"CurrentNight", 0},
            {"ScannerValue", 3},
            {"Treats", {{{"Type", "Candy"}, {"Value", 3}}, {{"Type", "Cake"}, {"Value", 3}}}},
            {"DropoutsGuest", Json::array()}};
        const Json differing = Json::parse(c.session);
        for (const auto& [key, value] : differing.items()) {
            session[key] = value;
        }
        Json shop = Json::array();
        for (const char* id : {"BannerItem1", "BannerItem2", "BackgroundItem", "WindowItem",
                               "SpeakerItem", "SwingingItem", "HeadshakerItem"}) {
            shop.push_back({{"ID", id}, {"PurchasedIndices", Json::array()}, {"SaveIndex", 0}});
        }
        shop[3]["PurchasedIndices"] = {0, 2};
        shop[3]["SaveIndex"] = 2;
        const std::string stored =
            Json{{"Session", session}, {"Shop", {{"Items", shop}}}, {"Tutor", {{"IsPassed", true}}}}
                .dump();

        const auto run = Play(
            "wait 1\ntap ContinueButton\nwait 1\ndump\ntap ShopPanel/NextDayButton\nwait 1\ndump\n",
            stored);
        EXPECT_EQ(run.outcome.code, 0) << run.outcome.err;
        if (run.dumps.size() != 2u) {
            ADD_FAILURE() << run.dumps.size() << " dumps";
            continue;  // the other records still tell what they tell
        }
        const Json& shopShown = run.dumps[0];
        const Json& started = run.dumps[1];
        EXPECT_EQ(Text(shopShown, kCalendar), std::to_string(c.night));
        EXPECT_EQ(Door(started)["night"], c.night);
        EXPECT_EQ(Text(started, kBully), std::to_string(-10 * c.night));
        EXPECT_EQ(StateValue(started, "Gameplay/Scanner", "ScannerMB"), c.charges);
        EXPECT_EQ(StateValue(started, "Gameplay/TreatsPlate/Candy", "TreatButtonMB"), c.candies);

        // The shop's closing saved (and logged what it wrote): a valid record as it was, one
        // from outside the run as brought into it.
        const std::string log = Log(run);
        if (std::string(c.line).empty()) {
            EXPECT_EQ(*run.SavedProgress(), stored);
            EXPECT_NE(log.find(stored + "\n"), std::string::npos) << log;
            EXPECT_EQ(log.find("; taken as "), std::string::npos) << log;
            continue;
        }
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
        const Json saved = Json::parse(*run.SavedProgress());
        EXPECT_EQ(saved["Session"]["CurrentNight"], c.night - 1);
        EXPECT_EQ(saved["Session"]["ScannerValue"], c.charges);
        EXPECT_EQ(saved["Session"]["Treats"][0]["Value"], c.candies);
        EXPECT_EQ(saved["Shop"], Json::parse(stored)["Shop"]);  // the rest is kept
    }
}

}  // namespace
