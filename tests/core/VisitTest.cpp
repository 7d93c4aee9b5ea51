#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Door.h"
#include "engine/ui/TextLabel.h"
#include "hud/TimerMB.h"
#include "hud/WalletMB.h"
#include "localization/LanguageCodes.h"

namespace {

CharacterCFG::Monologue Line(const std::string& language, const std::string& text) {
    CharacterCFG::Monologue line;
    line.Translations = {{LanguageCodes::FromCode(language), text}};
    return line;
}

// A visit at the open door: the host walks up (1 s a hop), speaks, walks back; the door's
// subtitles type a line in 0.5 s and keep it 2 s.
class Visit : public ::testing::Test {
  protected:
    Visit() { door.Open(); }
    std::string Shown() { return door.Find("Line").GetComponent<engine::TextLabel>()->Text(); }
    void Start(const std::vector<CharacterCFG::Monologue>& lines) {
        door.Controller().StartCharacterFromParty(
            "pictures/characters/night_1.svg", lines, [this] { ++endedLines; },
            [this] { ++endedMove; });
    }
    float X(const char* name) { return door.Find(name).GetRect().WorldPosition().x; }

    Door door;
    int endedLines = 0;
    int endedMove = 0;
};

// Without a tap each line is typed, stays for the pause and makes way for the next; after the
// last line's pause the host walks back and the callbacks run, lines first. A line without the
// language of the game falls back like every lookup.
TEST_F(Visit, LinesRunToTheEndByThemselves) {
    ASSERT_EQ(door.problems, std::vector<std::string>{});
    Start({Line("en", "First line."), Line("de", "Nur auf Deutsch.")});
    GamePlayController& controller = door.Controller();

    door.e.Run(2.0f, 0.1f);  // arrived at 1 s, typed by 1.5 s
    const std::string first = Shown();
    door.e.Run(2.2f, 0.1f);  // the second line from 3.5 s, typed by 4 s
    const std::string second = Shown();
    const bool onStage = controller.IsCharacterOnStage();
    door.e.Run(1.6f, 0.1f);  // 5.8 s
    const int linesBeforeTheEnd = endedLines;
    door.e.Run(0.4f, 0.1f);  // the visit's lines end at 6 s
    const int movesBeforeBack = endedMove;
    door.e.Run(1.2f, 0.1f);  // back at the party point at 7 s

    EXPECT_EQ(first, "First line.");
    EXPECT_EQ(second, "Nur auf Deutsch.");
    EXPECT_TRUE(onStage);
    EXPECT_EQ(linesBeforeTheEnd, 0);
    EXPECT_FALSE(controller.IsCharacterOnStage());
    EXPECT_EQ(movesBeforeBack, 0);
    EXPECT_EQ(endedLines, 1);
    EXPECT_EQ(endedMove, 1);
}

// A tap while the last line is typed shows it whole and waits; the next tap ends the visit.
TEST_F(Visit, ATapDuringTheLastLineShowsItWholeAndTheNextEndsTheVisit) {
    Start({Line("en", "Only line, and a long one.")});
    GamePlayController& controller = door.Controller();
    door.e.Run(1.2f, 0.1f);  // arrived, typing

    controller.NextMonologue();
    const std::string whole = Shown();
    door.e.Run(5.0f, 0.1f);
    const bool stillOnStage = controller.IsCharacterOnStage();
    controller.NextMonologue();

    EXPECT_EQ(whole, "Only line, and a long one.");
    EXPECT_TRUE(stillOnStage);  // no pause ends it by itself
    EXPECT_FALSE(controller.IsCharacterOnStage());
    EXPECT_EQ(endedLines, 1);
}

// A visit with no lines at all ends as soon as the host is at the door.
TEST_F(Visit, WithoutLinesItEndsOnArrival) {
    Start({});
    door.e.Run(0.9f, 0.1f);
    const int early = endedLines;
    door.e.Run(0.3f, 0.1f);

    EXPECT_EQ(early, 0);
    EXPECT_EQ(endedLines, 1);
    EXPECT_FALSE(door.Controller().IsCharacterOnStage());
}

// The guest at the door makes way: it hops back to the start point, and when the host has gone
// it comes back to the door and says its line again.
TEST_F(Visit, TheGuestAtTheDoorMakesWayAndComesBack) {
    const auto guest = door.Controller().CurrentGuest();
    ASSERT_NE(guest, nullptr);
    Start({Line("en", "Excuse me.")});

    door.e.Run(1.1f, 0.1f);
    const float aside = X("Guest");
    door.e.Run(4.0f, 0.1f);  // the line's end
    door.e.Run(1.1f, 0.1f);  // the host is back
    door.e.Run(1.5f, 0.1f);  // the guest is at the door again, typed its line

    EXPECT_FLOAT_EQ(aside, X("Start"));
    EXPECT_FLOAT_EQ(X("Guest"), X("Center"));
    EXPECT_EQ(door.Controller().CurrentGuest(), guest);
    EXPECT_EQ(Shown(), door.Controller().GuestLine());
}

// A tap on the let-in button while the guest hops back to the door after a visit is dropped, as
// during any move: the guest is judged once, when it is at the door again.
TEST_F(Visit, ALetInWhileTheGuestHopsBackIsDroppedAndTheGuestJudgedOnce) {
    GamePlayController& controller = door.Controller();
    const auto guest = controller.CurrentGuest();
    const int money = EntryPoint::Instance()->Refs.Wallet->Value();
    Start({});
    door.e.Run(2.1f, 0.1f);  // the host came and went; the guest hops back from 2 s
    door.e.Run(0.3f, 0.1f);
    controller.GoToParty();  // mid-hop
    door.e.Run(1.0f, 0.1f);  // back at the door
    const bool judgedMidHop = controller.CurrentGuest() != guest;
    controller.GoToParty();
    door.e.Run(1.1f, 0.1f);
    door.e.Run(1.1f, 0.1f);

    EXPECT_FALSE(judgedMidHop);
    EXPECT_NE(controller.CurrentGuest(), guest);
    EXPECT_EQ(controller.Statistics().InvitedGuests, guest->IsTrue ? 1 : 0);
    EXPECT_EQ(
        EntryPoint::Instance()->Refs.Wallet->Value(),
        money + (guest->IsTrue ? controller.Settings().Reward : -controller.Settings().Forfeit));
}

// While the night's character walks back no guest is at the door: the let-in button does
// nothing, rather than judging again the last guest of the night before.
TEST(NightStart, NoGuestIsJudgedWhileTheNightsCharacterWalksBack) {
    Progress stored;
    stored.Tutor.IsPassed = true;
    stored.Session.Gold = 100;
    Door door(&stored);
    door.Open();
    GamePlayController& controller = door.Controller();
    controller._settings.DaysSession = 2;
    const TimerMB& timer = *EntryPoint::Instance()->Refs.Timer;
    while (timer.TimeRemaining() > 0.0f || controller.IsGuestAtDoor()) {  // the first night
        if (controller.IsGuestAtDoor()) {
            controller.GoToParty();
        }
        door.e.Frame(0.1f);
    }
    door.e.Run(1.2f, 0.1f);
    ASSERT_EQ(controller.CurrentDay(), 1);

    controller.NextDay();  // a character without lines: at the door at 1 s, back at 2 s
    door.e.Run(1.2f, 0.1f);
    const bool walkingBack = !controller.IsCharacterOnStage();
    controller.GoToParty();
    door.e.Run(1.3f, 0.1f);

    EXPECT_TRUE(walkingBack);
    EXPECT_EQ(controller.Statistics().InvitedGuests, 0);
    EXPECT_EQ(controller.Statistics().StartMoney, EntryPoint::Instance()->Refs.Wallet->Value());
}

}  // namespace
