#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/TweenRegistry.h"
#include "events/EventNight.h"
#include "events/EventSelectTheRight.h"
#include "hud/WalletMB.h"

namespace {

// The pick event's objects, hidden: the pick button, the event's picture and the award, and
// the event's guest (the pop star, a Bloger).
const char* kPick = R"([{"name": "Pick", "active": false,
    "rect": {"position": [300, -600], "size": [170, 170]},
    "components": [{"type": "EventSelectTheRight", "Types": ["Girl"], "Button": "@PickButton",
      "Award": 15, "IsOne": true, "MoveDuration": 1, "GuestCFG": "guests/event_star.json",
      "AwardView": "@Award", "Image": "@Glow"}],
    "children": [
      {"name": "Glow", "image": {"raycast": false}},
      {"name": "PickButton", "image": {}, "button": {}},
      {"name": "Award", "active": false, "image": {"raycast": false}}]}])";

// A night whose guests are all girls, with the pick event not shown yet.
class Pick : public ::testing::Test {
  protected:
    Pick() : night({.extra = kPick, .gold = 20}) { night.Open(); }
    EventSelectTheRight& Event() { return *night.Find("Pick").GetComponent<EventSelectTheRight>(); }
    engine::Button& Button() { return *night.Find("PickButton").GetComponent<engine::Button>(); }
    engine::SceneObject& Award() { return night.Find("Award"); }
    void Show(bool shown = true) { night.Find("Pick").SetActive(shown); }
    void Click() {
        night.e.Pointer().Tap(night.Find("PickButton").GetRect().WorldCenter());
        night.e.Frame(0.01f);
    }
    static float Distance(engine::Vector2 a, engine::Vector2 b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    }

    EventNight night;
};

// A right pick pays once, even when tapped twice; the award flies to where the guest stands at
// that moment and comes back hidden; the event is finished: its picture goes, the button stays
// inert at the next guests.
TEST_F(Pick, ARightPickPaysOnceAndTheAwardFliesToTheGuest) {
    ASSERT_EQ(night.problems, std::vector<std::string>{});
    Show();
    const engine::Vector2 home = night.Find("Pick").GetRect().WorldPosition();
    const engine::Vector2 guest = night.Find("Guest").GetRect().WorldPosition();

    Click();
    Click();
    night.e.Run(0.5f, 0.05f);  // half-way: the flight is straight, its curve authored as none
    const engine::Vector2 midway = Award().GetRect().WorldPosition();
    const bool flying = Award().ActiveSelf();
    const bool glowWhileFlying = night.Find("Glow").GetComponent<engine::ImageView>()->Enabled();
    night.e.Run(0.6f, 0.05f);

    EXPECT_EQ(night.Wallet().Value(), 35);
    EXPECT_TRUE(flying);
    EXPECT_LT(Distance(midway, {(home.x + guest.x) / 2, (home.y + guest.y) / 2}), 30.0f);
    EXPECT_FALSE(glowWhileFlying);
    EXPECT_FALSE(Award().ActiveSelf());
    EXPECT_LT(Distance(Award().GetRect().WorldPosition(), home), 0.01f);
    EXPECT_TRUE(Event().IsFinished());
    night.Controller().TrySetNewGuest();
    EXPECT_FALSE(Button().Enabled());
}

// A wrong pick costs nothing; the button ignores the guest's second tap and is ready again for
// the next guest. With no kinds at all every pick is wrong.
TEST_F(Pick, AWrongPickCostsNothingAndWaitsForTheNextGuest) {
    for (const std::vector<GuestCFG::Types>& types :
         {std::vector<GuestCFG::Types>{GuestCFG::Types::Boy}, std::vector<GuestCFG::Types>{}}) {
        SCOPED_TRACE(types.empty() ? "no kinds" : "boys only");
        Event().Types = types;
        Show();

        Click();
        const bool enabledAfterThePick = Button().Enabled();
        night.Controller().TrySetNewGuest();  // the next guest is set up

        EXPECT_EQ(night.Wallet().Value(), 20);
        EXPECT_FALSE(enabledAfterThePick);
        EXPECT_TRUE(Button().Enabled());
        EXPECT_FALSE(Award().ActiveSelf());
        EXPECT_FALSE(Event().IsFinished());
        Show(false);
    }
}

// Hidden during a flight, the award is back home at once; shown again after the finishing pick,
// the picture shows and the guest joins the queue again, but the button stays inert.
TEST_F(Pick, HidingEndsTheFlightAndTheFinishedEventStaysFinished) {
    Show();
    Click();
    night.e.Run(0.3f, 0.05f);

    Show(false);
    const bool awardShown = Award().ActiveSelf();
    const bool tweening = night.e.Tweens().IsTweening(&Award());
    const engine::Vector2 award = Award().GetRect().WorldPosition();
    const std::size_t queue = night.Controller().Pool().size();
    Show();
    night.Controller().TrySetNewGuest();

    EXPECT_FALSE(awardShown);
    EXPECT_FALSE(tweening);
    EXPECT_LT(Distance(award, night.Find("Pick").GetRect().WorldPosition()), 0.01f);
    EXPECT_TRUE(night.Find("Glow").GetComponent<engine::ImageView>()->Enabled());
    EXPECT_EQ(night.Controller().Pool().size(), queue + 1);
    EXPECT_FALSE(Button().Enabled());
}

// Shown, the event puts its guest into the queue at a place drawn from [MinIndex, MaxIndex),
// MinIndex when that range is empty, and never behind the last guest of a short queue.
TEST(PickQueue, TheEventsGuestJoinsTheQueueAtADrawnPlace) {
    const std::vector<std::string> everyone = {
        "guests/girl.json",    "guests/boy.json",  "guests/bloger.json",
        "guests/enemy.json",   "guests/chef.json", "guests/dancer.json",
        "guests/vlogger.json", "guests/frog.json", "guests/fake_star.json",
        "guests/raccoon.json", "guests/cat.json",  "guests/popper.json"};
    struct Case {
        int minIndex, maxIndex;
        std::vector<std::string> guests;
        int lowest, highest;
    };
    const Case cases[] = {
        {2, 4, everyone, 2, 3},
        {3, 3, everyone, 3, 3},
        {5, 2, everyone, 5, 5},
        {1, 5, {"guests/girl.json", "guests/dancer.json"}, 1, 1},  // before the last of two
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(c.minIndex) + ".." + std::to_string(c.maxIndex) +
                         " among " + std::to_string(c.guests.size()) + ", seed " +
                         std::to_string(seed));
            EventNight night({.extra = kPick, .guests = c.guests});
            night.Open();
            auto& event = *night.Find("Pick").GetComponent<EventSelectTheRight>();
            event.MinIndex = c.minIndex;
            event.MaxIndex = c.maxIndex;
            night.e.Rng().Seed(seed);

            night.Find("Pick").SetActive(true);
            const auto& pool = night.Controller().Pool();
            const auto found = std::find(pool.begin(), pool.end(), event.EventGuest());

            ASSERT_TRUE(event.EventGuest());
            ASSERT_EQ(pool.size(), c.guests.size() + 1);
            EXPECT_GE(found - pool.begin(), c.lowest);
            EXPECT_LE(found - pool.begin(), c.highest);
        }
    }
}

}  // namespace
