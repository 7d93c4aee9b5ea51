#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/EventPack.h"
#include "app/PackRun.h"

// Every change of money told as it happens, by a short figure with its reason beside the wallet,
// and the night's results adding up to the money the shop then shows; played on the test pack
// as the binary plays it. With `--seed 1` the night's first guest is Fox (103, false); with
// `--seed 3` it is Ann (101, true) asking for a cake.
namespace {

using pack_run::Json;
using pack_run::Play;
using pack_run::Text;
using pack_run::Visible;

std::string PastTutorial(int gold, int night = 0) {
    return R"({"Session":{"Gold":)" + std::to_string(gold) + R"(,"CurrentNight":)" +
           std::to_string(night) + R"(},"Tutor":{"IsPassed":true}})";
}

const std::string kIntoTheNight =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 1\n";
const std::string kToFirstGuest =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\nwait 9\n";
const std::string kWallet = "Gameplay/TopBar/Wallet/Text";
const std::string kNotes = "Gameplay/MoneyNotes/";
const std::string kRows = "Gameplay/CompleteDayPanel/Panel/";

// The notes up in a dump, reason to "figure reason" as the player reads them.
std::map<std::string, std::string> Notes(const Json& dump) {
    std::map<std::string, std::string> shown;
    for (const char* reason :
         {"Invited", "Caught", "TreatMissing", "SentAway", "Bullies", "Bought", "Advert", "Doubled",
          "EventWon", "EventLost", "Star", "ScaredOff", "Scared"}) {
        const std::string note = kNotes + reason;
        if (Visible(dump, note)) {
            shown[reason] = Text(dump, note + "/Figure") + " " + Text(dump, note + "/Reason");
        }
    }
    return shown;
}

struct NoteCase {
    const char* name;
    const char* flags;
    std::string script;  // ends just before the dump
    std::map<std::string, std::string> notes;
    const char* wallet;  // once the count has ended
};

TEST(MoneyPlay, EachChangeOfMoneyShowsItsFigureAndItsReason) {
    const NoteCase cases[] = {
        {"a treat bought",
         "",
         kIntoTheNight + "tap TreatsPlate/Candy/BuyButton\nwait 1\n",
         {{"Bought", "\u22125 bought"}},
         "35"},
        {"an impostor sent away",
         "",
         kToFirstGuest + "tap EndButton\nwait 2\n",
         {{"Caught", "+10 impostor caught"}},
         "50"},
        {"a true guest let in without its treat",
         "--seed 3",
         kToFirstGuest + "tap EntryButton\nwait 2\n",
         {{"TreatMissing", "\u22125 treat missing"}},
         "35"},
        {"a true guest sent away",
         "--seed 3",
         kToFirstGuest + "tap EndButton\nwait 2\n",
         {{"SentAway", "\u22125 guest sent away"}},
         "35"},
        // The reward and the bullies' take come in the same moment: the wallet does not move,
        // and both are told.
        {"a reward and the bullies' take at once",
         "",
         kToFirstGuest + "wait 60\ntap EndButton\nwait 2\n",
         {{"Caught", "+10 impostor caught"}, {"Bullies", "\u221210 bullies"}},
         "40"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A note shows once the guest has left the door, for two seconds.
        const auto run = Play(c.script + "dump\nwait 2.5\ndump\n", PastTutorial(40), c.flags);
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(Notes(run.dumps[0]), c.notes);
        EXPECT_EQ(Text(run.dumps[0], kWallet), c.wallet);
        EXPECT_EQ(Notes(run.dumps[1]), (std::map<std::string, std::string>{})) << "gone again";
    }
}

// Whether two objects of a dump cover a common part of the canvas.
bool Overlap(const Json& dump, const std::string& a, const std::string& b) {
    const Json* x = pack_run::Object(dump, a);
    const Json* y = pack_run::Object(dump, b);
    const auto apart = [](const Json& p, const Json& q, const char* at, const char* size) {
        return std::abs(p[at].get<double>() - q[at].get<double>()) * 2 >=
               p[size].get<double>() + q[size].get<double>();
    };
    return x != nullptr && y != nullptr && !apart(*x, *y, "x", "w") && !apart(*x, *y, "y", "h");
}

// The creeper reaching the door scares the player and costs 10: told like every other change,
// and below the words of the guest who is speaking, not over them.
TEST(MoneyPlay, TheScareTellsWhatItCost) {
    std::string script = kIntoTheNight + "wait 16\n";
    for (int i = 0; i < 40; ++i) {
        script += "wait 0.5\ndump\n";
    }
    const auto run = pack_run::PlayOn(EventPack(), script, PastTutorial(40, 2));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    bool told = false;
    for (const Json& dump : run.dumps) {
        if (Notes(dump) != std::map<std::string, std::string>{{"Scared", "\u221210 scared"}}) {
            continue;
        }
        told = true;
        if (!Text(dump, "Gameplay/Subtitles/Text").empty()) {
            EXPECT_FALSE(Overlap(dump, kNotes + "Scared", "Gameplay/Subtitles/Text"))
                << "the note covers the words \"" << Text(dump, "Gameplay/Subtitles/Text") << '"';
        }
    }
    EXPECT_TRUE(told);
}

// The results count the bullies' take as a row of its own and the wallet before and after the
// night, so that before and earned make after, what the top bar shows and the shop then has. Ann
// is let in without her cake after the time has run out: her forfeit and the bullies' take come
// in one moment, just before the panel.
TEST(MoneyPlay, TheResultsAddUpToTheMoneyTheShopThenShows) {
    const auto run = Play(kToFirstGuest +
                              "wait 60\ntap EntryButton\nwait 3\ndump\n"
                              "tap CompleteDayPanel/Panel/NextDayButton\nwait 1\ndump\n",
                          PastTutorial(40), "--seed 3");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& results = run.dumps[0];
    ASSERT_TRUE(Visible(results, "Gameplay/CompleteDayPanel"));
    EXPECT_EQ(Text(results, kRows + "EarnedMoneyRow/EarnedMoney"), "-15");
    EXPECT_EQ(Text(results, kRows + "BulliesTookRow/BulliesTook"), "-10");
    EXPECT_EQ(Text(results, kRows + "WalletBeforeRow/WalletBefore"), "40");
    EXPECT_EQ(Text(results, kRows + "WalletAfterRow/WalletAfter"), "25");
    EXPECT_EQ(Text(results, kWallet), "25") << "the top bar shows the money the panel tells";
    EXPECT_EQ(Text(results, kRows + "EarnedMoneyRow/Caption"), "Earned tonight");
    EXPECT_EQ(Text(results, kRows + "ViewText"), "День 1 окончен");

    EXPECT_TRUE(Visible(run.dumps[1], "Gameplay/ShopPanel"));
    EXPECT_EQ(Text(run.dumps[1], kWallet), "25");
}

}  // namespace
