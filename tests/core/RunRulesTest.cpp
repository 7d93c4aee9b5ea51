#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Run.h"
#include "core/RunRules.h"
#include "save/Session.h"

namespace {

using Verdict = RunRules::Verdict;
constexpr TreatType Candy = TreatType::Candy;
constexpr TreatType Cake = TreatType::Cake;

// Every verdict at the door, with the money and the line of the tally it changes: reward 5,
// forfeit 3, from 10.
TEST(RunRules, EachVerdictChangesMoneyAndTallyAsTheDoorSays) {
    struct Case {
        const char* what;
        bool isTrue;
        bool isParty;
        std::vector<TreatType> wanted;
        std::vector<TreatType> given;
        Verdict verdict;
        std::int32_t money;
        Statistics tally;
    };
    const std::vector<Case> cases = {
        {"true guest let in", true, true, {}, {}, Verdict::Invited, 15, {.InvitedGuests = 1}},
        {"given what it asked",
         true,
         true,
         {Candy, Cake},
         {Cake, Candy},
         Verdict::Invited,
         15,
         {.InvitedGuests = 1}},
        {"given more than asked",
         true,
         true,
         {Cake},
         {Candy, Cake},
         Verdict::Invited,
         15,
         {.InvitedGuests = 1}},
        {"a treat missing",
         true,
         true,
         {Candy, Cake},
         {Candy},
         Verdict::MissingTreat,
         7,
         {.UneatenTreats = 1}},
        {"nothing given", true, true, {Candy}, {}, Verdict::MissingTreat, 7, {.UneatenTreats = 1}},
        {"true guest sent away",
         true,
         false,
         {Candy},
         {},
         Verdict::BanishedGuest,
         7,
         {.BanishedGuests = 1}},
        {"false guest sent away",
         false,
         false,
         {},
         {},
         Verdict::BanishedEnemy,
         15,
         {.BanishedEnemies = 1}},
        {"false guest let in", false, true, {Candy}, {}, Verdict::FalseGuestLetIn, 10, {}},
    };
    for (const Case& c : cases) {
        ::Run run;
        run.Money = 10;

        const Verdict verdict = RunRules::Judge(c.isTrue, c.isParty, c.wanted, c.given);
        RunRules::Apply(run, verdict, 5, 3);

        EXPECT_EQ(verdict, c.verdict) << c.what;
        EXPECT_EQ(run.Money, c.money) << c.what;
        EXPECT_EQ(run.Tally, c.tally) << c.what;
    }
}

// The first treat asked for and not given is the one the reproach is about.
TEST(RunRules, TheMissingTreatIsTheFirstAskedAndNotGiven) {
    EXPECT_EQ(RunRules::MissingTreat({Cake, Candy}, {}), Cake);
    EXPECT_EQ(RunRules::MissingTreat({Cake, Candy}, {Cake}), Candy);
    EXPECT_EQ(RunRules::MissingTreat({Cake, Candy}, {Candy, Cake}), std::nullopt);
    EXPECT_EQ(RunRules::MissingTreat({}, {Candy}), std::nullopt);
}

// A purchase takes the price only when the money covers it, down to nothing exactly; a stack
// gives treats until it is empty.
TEST(RunRules, PurchasesAndTreatsNeverGoBelowNothing) {
    ::Run run;
    run.Money = 20;
    run.Stock(Cake) = 1;

    const bool paid = RunRules::Pay(run, 20);
    const bool paidAgain = RunRules::Pay(run, 1);
    const bool took = RunRules::TakeTreat(run, Cake);
    const bool tookAgain = RunRules::TakeTreat(run, Cake);

    EXPECT_TRUE(paid);
    EXPECT_FALSE(paidAgain);
    EXPECT_EQ(run.Money, 0);
    EXPECT_TRUE(took);
    EXPECT_FALSE(tookAgain);
    EXPECT_EQ(run.Stock(Cake), 0);
    EXPECT_EQ(run.Stock(Candy), 3);
}

// The bullies take 10 a night more each night; money below nothing after their take is the game
// over, exactly nothing is not.
TEST(RunRules, TheBulliesTakeMoreEachNight) {
    ::Run third;
    third.Night = 2;
    third.Money = 30;
    ::Run short_;
    short_.Night = 2;
    short_.Money = 29;

    const bool thirdBroke = RunRules::TakeBullies(third, 10);
    const bool shortBroke = RunRules::TakeBullies(short_, 10);

    EXPECT_EQ(RunRules::BullyDemand(0, 10), 10);
    EXPECT_FALSE(thirdBroke);
    EXPECT_EQ(third.Money, 0);
    EXPECT_TRUE(shortBroke);
    EXPECT_EQ(short_.Money, -1);
}

// Money and nights at the ends of 32 bits stay at those ends: every sum the rules make saturates
// rather than wrapping round (and the sanitizers would stop a wrapped one).
TEST(RunRules, SumsAtTheEndsOfTheRangeStayThere) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        std::int32_t money;
        std::int32_t night;
        std::function<void(::Run&)> play;
        std::int32_t after;
    };
    const std::vector<Case> cases = {
        {"a reward on the most money", max - 3, 0,
         [](::Run& r) { RunRules::Apply(r, Verdict::Invited, 10, 5); }, max},
        {"a forfeit on the least", min + 2, 0,
         [](::Run& r) { RunRules::Apply(r, Verdict::BanishedGuest, 10, 5); }, min},
        {"the bullies on the least", min, 3, [](::Run& r) { RunRules::TakeBullies(r, 10); }, min},
        {"the bullies of the last night there is", 5, max,
         [](::Run& r) { RunRules::TakeBullies(r, 10); }, 5 - max},
        {"a negative price on the most money", max, 0, [](::Run& r) { RunRules::Pay(r, -5); }, max},
        {"a price past what the money holds", min + 1, 0, [](::Run& r) { RunRules::Pay(r, max); },
         min + 1},
    };
    for (const Case& c : cases) {
        ::Run run;
        run.Money = c.money;
        run.Night = c.night;

        c.play(run);

        EXPECT_EQ(run.Money, c.after) << c.what;
    }
    EXPECT_EQ(RunRules::BullyDemand(max, 10), max);
    EXPECT_EQ(RunRules::BullyDemand(max - 1, -10), min);
    EXPECT_EQ(RunRules::Sum(max, 1), max);
    EXPECT_EQ(RunRules::Sum(min, -1), min);
    ::Run last;
    last.Night = max - 1;
    EXPECT_TRUE(RunRules::IsLastNight(last, max));
    EXPECT_TRUE(RunRules::IsLastNight(last, min));
}

// A stack and the scanner hold at most their bound: adding at the bound gives nothing.
TEST(RunRules, StocksHoldAtMostTheirBound) {
    ::Run run;
    run.Stock(Candy) = Session::MaxTreatCount - 1;
    run.ScannerCharges = Session::MaxScannerValue - 1;

    const bool added = RunRules::AddTreat(run, Candy);
    const bool addedPastIt = RunRules::AddTreat(run, Candy);
    const bool charged = RunRules::AddCharge(run);
    const bool chargedPastIt = RunRules::AddCharge(run);

    EXPECT_TRUE(added);
    EXPECT_FALSE(addedPastIt);
    EXPECT_EQ(run.Stock(Candy), Session::MaxTreatCount);
    EXPECT_TRUE(charged);
    EXPECT_FALSE(chargedPastIt);
    EXPECT_EQ(run.ScannerCharges, Session::MaxScannerValue);
}

// The fifth night of five is the last, and so is any night past it; the fourth is not.
TEST(RunRules, TheLastNightIsKnown) {
    ::Run fourth;
    fourth.Night = 3;
    ::Run fifth;
    fifth.Night = 4;
    ::Run past;
    past.Night = 7;

    EXPECT_FALSE(RunRules::IsLastNight(fourth, 5));
    EXPECT_TRUE(RunRules::IsLastNight(fifth, 5));
    EXPECT_TRUE(RunRules::IsLastNight(past, 5));
    EXPECT_TRUE(RunRules::IsLastNight(fourth, 1));
}

// The clock runs down while time is left and says so once none is.
TEST(RunRules, TheClockRunsUntilNoTimeIsLeft) {
    ::Run run;
    run.TimeLeft = 0.5f;

    const bool first = RunRules::Tick(run, 0.4f);
    const bool second = RunRules::Tick(run, 0.4f);
    const bool third = RunRules::Tick(run, 0.4f);

    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);
    EXPECT_LE(run.TimeLeft, 0.0f);
}

// A save read fills the record and the record writes it back alike; handled guests are written
// once each, and a kind the save does not name keeps its count.
TEST(RunRecord, ReadsAndWritesTheSavedSession) {
    Session saved;
    saved.Gold = 55;
    saved.CurrentNight = 2;
    saved.ScannerValue = 4;
    saved.Treats = {Treat(Cake, 7)};
    saved.DropoutsGuest = {101, 103};
    ::Run run;

    run.ReadFrom(saved);
    run.Handled.push_back(101);
    run.Handled.push_back(104);
    Session written = saved;
    run.WriteTo(written);

    EXPECT_EQ(run.Money, 55);
    EXPECT_EQ(run.Night, 2);
    EXPECT_EQ(run.ScannerCharges, 4);
    EXPECT_EQ(run.Stock(Cake), 7);
    EXPECT_EQ(run.Stock(Candy), 3);
    EXPECT_EQ(written.DropoutsGuest, (std::vector<std::int32_t>{101, 103, 104}));
    EXPECT_EQ(written.Gold, 55);
    EXPECT_EQ(written.CurrentNight, 2);
    EXPECT_EQ(written.ScannerValue, 4);
}

}  // namespace
