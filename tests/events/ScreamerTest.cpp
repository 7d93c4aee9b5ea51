#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/TweenRegistry.h"
#include "events/EventNight.h"
#include "events/Screamer.h"
#include "hud/WalletMB.h"

namespace {

// The screamer's objects, hidden: the frame at the centre carrying the character, which waits
// 2 s and then takes 3 s to reach the centre, and the scream.
const char* kScreamer = R"([{"name": "Creep", "active": false, "rect": {"fill": true},
    "components": [{"type": "Screamer", "_rect": "@Frame", "_character": "@Frame/Creeper",
      "_rectCharacter": "@Frame/Creeper", "_tensionValue": 400, "_minDurationToCenter": 3,
      "_maxDurationToCenter": 3, "_minDelay": 2, "_maxDelay": 2, "_reward": 2,
      "_screamObj": "@Scream"}],
    "children": [
      {"name": "Frame", "rect": {"size": [10, 10], "rotation": 0}, "children": [
        {"name": "Creeper", "rect": {"position": [0, -300], "size": [200, 200]}, "image": {},
         "button": {}}]},
      {"name": "Scream", "active": false, "rect": {"fill": true}, "image": {"raycast": false}}]}])";

class Screaming : public ::testing::Test {
  protected:
    Screaming() : night({.extra = kScreamer, .gold = 20}) { night.Open(); }
    Screamer& Event() { return *night.Find("Creep").GetComponent<Screamer>(); }
    engine::Rect& Creeper() { return night.Find("Creeper").GetRect(); }
    bool Screams() { return night.Find("Scream").ActiveSelf(); }
    void Show(bool shown = true) { night.Find("Creep").SetActive(shown); }
    void Tap() {
        night.e.Pointer().Tap(Creeper().WorldCenter());
        night.e.Frame(0.01f);
    }

    EventNight night;
};

// Shown, it waits, then creeps from where the scene put it to the centre along a freshly turned
// frame, and the scream shows on its arrival; there it stays, and no new wait starts.
TEST_F(Screaming, ItWaitsThenCreepsToTheCentreAndScreams) {
    ASSERT_EQ(night.problems, std::vector<std::string>{});
    engine::Vector3& frame = night.Find("Frame").GetRect().eulerAngles;
    frame = {370.0f, -20.0f, 0.0f};
    Show();

    night.e.Run(1.9f, 0.1f);
    const Screamer::State waited = Event().CurrentState();
    night.e.Run(1.6f, 0.1f);  // 3.5 s: half-way
    const Screamer::State halfWay = Event().CurrentState();
    const float halfWayY = Creeper().anchoredPosition.y;
    const engine::Vector3 turned = frame;
    const bool screamedEarly = Screams();
    night.e.Run(1.6f, 0.1f);  // 5.1 s
    const bool screamed = Screams();
    night.e.Run(10.0f, 0.1f);

    EXPECT_EQ(waited, Screamer::State::Waiting);
    EXPECT_EQ(halfWay, Screamer::State::Approaching);
    EXPECT_GT(halfWayY, -300.0f);
    EXPECT_LT(halfWayY, 0.0f);
    EXPECT_FLOAT_EQ(turned.x, 10.0f);
    EXPECT_FLOAT_EQ(turned.y, 340.0f);
    EXPECT_EQ(turned.z, std::floor(turned.z));
    EXPECT_GE(turned.z, 0.0f);
    EXPECT_LT(turned.z, 360.0f);
    EXPECT_FALSE(screamedEarly);
    EXPECT_TRUE(screamed);
    EXPECT_EQ(Event().CurrentState(), Screamer::State::Arrived);
    EXPECT_FLOAT_EQ(Creeper().anchoredPosition.y, 0.0f);
    EXPECT_EQ(night.Wallet().Value(), 20);
}

// A tap drives it back to its waiting distance for the reward, whether it creeps or waits, and
// each tap starts a fresh wait: the approach it cut short never screams.
TEST_F(Screaming, ATapDrivesItBackForMoneyAndWaitsAnew) {
    Show();
    night.e.Run(4.9f, 0.1f);  // a moment before its arrival

    Tap();
    const Screamer::State afterTap = Event().CurrentState();
    const float backAt = Creeper().anchoredPosition.y;
    night.e.Run(1.5f, 0.1f);
    Tap();  // while it waits
    night.e.Run(1.9f, 0.1f);
    const Screamer::State stillWaiting = Event().CurrentState();

    EXPECT_EQ(afterTap, Screamer::State::Waiting);
    EXPECT_FLOAT_EQ(backAt, -400.0f);
    EXPECT_EQ(stillWaiting, Screamer::State::Waiting);
    EXPECT_FALSE(Screams());
    EXPECT_EQ(night.Wallet().Value(), 24);
}

// Hiding stops the approach where it is and cancels the wait; shown again, it waits anew and
// creeps on from there. Only its ErrorEvent hides the scream; a tap does not.
TEST_F(Screaming, HidingStopsItWhereItIsAndOnlyErrorEventHidesTheScream) {
    Show();
    night.e.Run(3.5f, 0.1f);

    Show(false);
    const float stoppedAt = Creeper().anchoredPosition.y;
    night.e.Run(5.0f, 0.1f);
    const float later = Creeper().anchoredPosition.y;
    Show();
    night.e.Run(1.9f, 0.1f);
    const float afterTheNewWait = Creeper().anchoredPosition.y;
    night.e.Run(3.2f, 0.1f);
    const bool screamed = Screams();
    Tap();
    const bool screamsAfterTheTap = Screams();
    Event().ErrorEvent();

    EXPECT_FLOAT_EQ(later, stoppedAt);
    EXPECT_FLOAT_EQ(afterTheNewWait, stoppedAt);
    EXPECT_TRUE(screamed);
    EXPECT_TRUE(screamsAfterTheTap);
    EXPECT_FALSE(Screams());
}

}  // namespace
