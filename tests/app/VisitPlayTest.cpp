#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/PackRun.h"

// Visiting characters in the moments between screens, played on the test pack by the real
// binary: a night that runs out while the host reproaches, the bullies taking over from the
// host, and a language change while a character speaks. With `--seed 1` the night's guests come
// in the order Fox (false), Ann (true), Cat (false), Ben (true).
namespace {

using pack_run::Door;
using pack_run::Json;
using pack_run::Play;
using pack_run::Slot;
using pack_run::Text;
using pack_run::Visible;

const std::string kSubtitles = "Gameplay/Subtitles/Text";
const std::string kTimer = "Gameplay/TopBar/Timer/Text";

std::string Stored(int gold) {
    return Json{{"Session", {{"Gold", gold}, {"CurrentNight", 0}}}, {"Tutor", {{"IsPassed", true}}}}
        .dump();
}

// Into the first night, Fox sent away at the door, then Ann, a true guest, sent away with about
// six seconds left: the host comes to reproach it and the time runs out while the host is still
// at the door.
const std::string kReproachAtTheEnd =
    "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\n"
    "wait 9\ntap EndButton\nwait 44.6\ntap EndButton\n";

// Dumps every half second for `seconds`.
std::string Watch(double seconds) {
    std::string script;
    for (double t = 0.0; t < seconds; t += 0.5) {
        script += "dump\nwait 0.5\n";
    }
    return script;
}

// The index of the first dump from `from` on for which `holds` is true, or the number of dumps.
template <typename Holds>
std::size_t First(const pack_run::Run& run, std::size_t from, Holds holds) {
    while (from < run.dumps.size() && !holds(run.dumps[from])) {
        ++from;
    }
    return from;
}

bool HostSpeaks(const Json& dump, const std::string& line) {
    return Door(dump)["characterOnStage"].get<bool>() && Text(dump, kSubtitles) == line;
}

TEST(VisitPlay, ANightThatEndsDuringAReproachLeavesNothingOfItBehind) {
    const auto run = Play(kReproachAtTheEnd + Watch(8) +
                              "tap CompleteDayPanel/Panel/NextDayButton\nwait 2\ndump\n"
                              "tap BannerItem1/NextButton\ndump\n"           // the shop's first tap
                              "tap ShopPanel/NextDayButton\nwait 4\ndump\n"  // night 2's host
                              "wait 5\ndump\n",                              // its first guest
                          Stored(40), "--ads complete");  // no advertisement before night 2
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    const std::size_t results =
        First(run, 0, [](const Json& d) { return Visible(d, "Gameplay/CompleteDayPanel"); });
    ASSERT_TRUE(results > 0 && results + 4 < run.dumps.size());
    ASSERT_TRUE(HostSpeaks(run.dumps[results - 1], "That was a real guest."))
        << "the night did not end during the reproach";

    const Json& shop = run.dumps[run.dumps.size() - 4];
    ASSERT_TRUE(Visible(shop, "Gameplay/ShopPanel"));
    EXPECT_FALSE(Door(shop)["characterOnStage"].get<bool>());
    EXPECT_FALSE(Visible(shop, "Gameplay/CharacterPanel"));
    EXPECT_FALSE(Visible(shop, "Gameplay/PasportViewButton"));
    EXPECT_NE(Slot(run.dumps[run.dumps.size() - 3], "BannerItem1")["index"],
              Slot(shop, "BannerItem1")["index"])
        << "the shop's first tap did not browse";

    const Json& host = run.dumps[run.dumps.size() - 2];
    EXPECT_EQ(Door(host)["night"], 2);
    EXPECT_TRUE(HostSpeaks(host, "Night 2 begins."));
    const Json& guest = run.dumps.back();
    EXPECT_TRUE(Door(guest)["guestAtDoor"].get<bool>());
    EXPECT_TRUE(Visible(guest, "Gameplay/PasportViewButton"));
}

TEST(VisitPlay, TheBulliesTakeOverFromTheHostSayTheirLinesThenEndTheGame) {
    // 0 + 10 for Fox - 5 for Ann: 5 cannot pay the first night's 10.
    const auto run = Play(kReproachAtTheEnd + Watch(14), Stored(0));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    const std::size_t reproach =
        First(run, 0, [](const Json& d) { return HostSpeaks(d, "That was a real guest."); });
    const std::size_t timeUp =
        First(run, reproach, [](const Json& d) { return Text(d, kTimer) == "00:00"; });
    ASSERT_LT(timeUp, run.dumps.size());
    ASSERT_TRUE(HostSpeaks(run.dumps[timeUp - 1], "That was a real guest."))
        << "the night did not end during the reproach";

    const std::size_t bullies =
        First(run, timeUp, [](const Json& d) { return HostSpeaks(d, "Pay up."); });
    ASSERT_LT(bullies, run.dumps.size()) << "the bullies never spoke";
    EXPECT_FALSE(Visible(run.dumps[bullies], "Gameplay/GameOverPanelGopnik"));
    const Json& end = run.dumps.back();
    EXPECT_TRUE(Door(end)["gameOver"].get<bool>());
    EXPECT_TRUE(Visible(end, "Gameplay/GameOverPanelGopnik"));
    EXPECT_FALSE(Door(end)["characterOnStage"].get<bool>());
}

TEST(VisitPlay, ALanguageChangeWhileACharacterSpeaksShowsItsLineAgainAndTheVisitGoesOn) {
    // Ann sent away early, so that the host has time to reproach; the language changes from the
    // pause menu while the reproach is typed, with Ann, who has left, still the guest in hand.
    const auto run = Play(
        "wait 1\ntap ContinueButton\nwait 1\ntap ShopPanel/NextDayButton\n"
        "wait 9\ntap EndButton\nwait 4\ntap EndButton\nwait 3.5\ndump\n"
        "tap TopBar/PauseButton\n"
        "tap PauseMenu/Panel/Languages/LanguageButtonDE\n"
        "tap PauseMenu/Panel/ResumeButton\nwait 3\ndump\n"
        "wait 7\ndump\n",
        Stored(40));
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& typing = run.dumps[0];
    ASSERT_TRUE(Door(typing)["characterOnStage"].get<bool>());
    ASSERT_EQ(Door(typing)["guest"], 101);
    ASSERT_EQ(Text(typing, kSubtitles).rfind("That was", 0), 0u) << Text(typing, kSubtitles);
    ASSERT_NE(Text(typing, kSubtitles), "That was a real guest.");

    EXPECT_EQ(Text(run.dumps[1], kSubtitles), "That was a real guest. (de)");
    EXPECT_TRUE(Door(run.dumps[1])["characterOnStage"].get<bool>());
    // While the host speaks the passport of the guest who has left is put away.
    EXPECT_FALSE(Visible(typing, "Gameplay/PasportViewButton"));
    EXPECT_FALSE(Visible(run.dumps[1], "Gameplay/PasportViewButton"));
    // The reproach ended by itself and the next guest came to the door, in German.
    const Json& next = run.dumps[2];
    EXPECT_FALSE(Door(next)["characterOnStage"].get<bool>());
    EXPECT_TRUE(Door(next)["guestAtDoor"].get<bool>());
    EXPECT_EQ(Door(next)["guest"], 104);
    EXPECT_TRUE(Text(next, kSubtitles).ends_with("(de)")) << Text(next, kSubtitles);
}

}  // namespace
