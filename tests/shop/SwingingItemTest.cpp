#include "shop/SwingingItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "Room.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameScenes.h"

namespace {

// One swinging decoration that is its own button, shaken without randomness; frames of a
// quarter second, so that tweens end exactly on their frames.
class Swing : public ::testing::Test {
  protected:
    Swing() : e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content")) {
        GameScenes::Register(e, GameOptions{});
        problems = BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [{"name": "Garland", "image": {}, "button": {}, "components": [
              {"type": "SwingingItem", "Rect": "@.", "ButtonView": "@.", "random": 0}]}]})")));
        object = e.Scenes().Persistent().Find("Garland");
        swing = object->GetComponent<SwingingItem>();
        e.Frame(0.0f);  // starts: the first half-swing heads for -25
    }
    float Angle() const { return object->GetRect().eulerAngles.z; }
    void Run(float seconds) { e.Run(seconds, 0.25f); }
    void Tap() { object->GetComponent<engine::Button>()->Click(); }

    engine::Engine e;
    std::vector<std::string> problems;
    engine::SceneObject* object = nullptr;
    SwingingItem* swing = nullptr;
};

TEST_F(Swing, EachHalfSwingHeadsForTheOtherSideAndARestartTakesTheWholeDuration) {
    ASSERT_EQ(problems, std::vector<std::string>{});
    const float firstTarget = swing->MaxOffsetZ;
    Run(2.0f);
    const float atFirstEnd = Angle();
    Run(1.0f);
    const float halfwayBack = Angle();

    swing->StartSwing();  // from 0, heading for +25: now for -25 again
    Run(1.0f);
    const float halfRestarted = Angle();
    Run(1.0f);

    EXPECT_EQ(firstTarget, -25.0f);
    EXPECT_NEAR(atFirstEnd, -25.0f, 1e-3f);
    EXPECT_NEAR(halfwayBack, 0.0f, 1e-3f);
    EXPECT_NEAR(halfRestarted, -12.5f, 1e-3f);
    EXPECT_NEAR(Angle(), -25.0f, 1e-3f);
    EXPECT_EQ(swing->MaxOffsetZ, 25.0f) << "the next half-swing has begun";
}

// Only the last tap's shake restarts the swing, towards the side opposite the last target.
TEST_F(Swing, ATapShakesAroundTheCurrentAngleThenTheSwingGoesOnTheOtherWay) {
    Run(1.0f);
    const float tapped = Angle();
    Tap();
    Run(0.5f);
    const float shaking = Angle();
    Tap();  // a second tap mid-shake: a new shake around where it stands
    const float secondFrom = Angle();
    Run(0.75f);
    const float targetDuringShake = swing->MaxOffsetZ;
    Run(0.25f);
    const float shakeEnd = Angle();
    const float targetAfterShake = swing->MaxOffsetZ;
    Run(2.0f);

    EXPECT_NEAR(tapped, -12.5f, 1e-3f);
    EXPECT_NE(shaking, tapped);
    EXPECT_EQ(targetDuringShake, -25.0f) << "the first shake's end restarts nothing";
    EXPECT_NEAR(shakeEnd, secondFrom, 1e-3f);
    EXPECT_EQ(targetAfterShake, 25.0f);
    EXPECT_NEAR(Angle(), 25.0f, 1e-3f);
}

TEST_F(Swing, AfterEveryTweenIsKilledARestartSwingsAtOnce) {
    Run(0.5f);
    e.Tweens().KillAll();
    const float stopped = Angle();

    swing->StartSwing();
    Run(2.0f);

    EXPECT_NE(stopped, 0.0f);
    EXPECT_NEAR(Angle(), 25.0f, 1e-3f);
}

// Kept swinging, a swing under way holds its course and a shake its own; stopped, it swings again.
TEST_F(Swing, KeepSwingingRestartsOnlyAStoppedSwing) {
    Run(1.0f);
    swing->KeepSwinging();
    Run(1.0f);
    const float underWay = Angle();  // the first half-swing's end, not a turn back
    Tap();
    Run(0.25f);
    swing->KeepSwinging();
    const float targetDuringShake = swing->MaxOffsetZ;  // set as the first half-swing ended
    Run(0.75f);
    const float shakeEnd = Angle();
    e.Tweens().KillAll();
    swing->KeepSwinging();
    Run(2.0f);

    EXPECT_NEAR(underWay, -25.0f, 1e-3f);
    EXPECT_EQ(targetDuringShake, 25.0f) << "the shake was not cut for a new swing";
    EXPECT_NEAR(shakeEnd, -25.0f, 1e-3f) << "the shake ran to its end around where it began";
    EXPECT_NEAR(Angle(), 25.0f, 1e-3f);
}

// A second tap on the bobblehead shakes the head around the angle it has then, and the head turns
// back upright after the shake.
TEST(Headshaker, ASecondTapRestartsTheShakeFromTheCurrentAngle) {
    Room room;
    engine::SceneObject& head = room.Find("Bobble/Head");
    room.Tap("Bobble/Head");
    room.e.Run(0.3f, 0.1f);
    const float tapped = head.GetRect().eulerAngles.z;

    room.Tap("Bobble/Body");
    room.e.Run(1.0f, 0.25f);
    const float shakeEnd = head.GetRect().eulerAngles.z;
    room.e.Run(0.5f, 0.25f);

    EXPECT_NE(tapped, 0.0f);
    EXPECT_NEAR(shakeEnd, tapped, 1e-3f);
    EXPECT_NEAR(head.GetRect().eulerAngles.z, 0.0f, 1e-3f);
}

}  // namespace
