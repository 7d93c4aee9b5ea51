#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenRegistry.h"
#include "events/EventNight.h"

namespace {

// A scare whose sound is not there, shaking its picture and calling a probe 1.5 s after it shows.
const char* kScare = R"([{"name": "Scream", "active": false, "rect": {"fill": true},
    "components": [{"type": "ScreamShow", "Scare": "@Face", "Sound": "audio/effects/none.ogg",
      "Duration": 1.5, "ShakeDuration": 0.5, "ShakeStrength": 10,
      "AfterScare": [{"call": "@/Root/FirstEnd.Hit"}, {"hide": "@/Root/Scream"}]}],
    "children": [{"name": "Face", "image": {"raycast": false}}]}])";

// Shown, the scare shakes its picture and runs its actions once, after its duration; hidden
// before then, they never run and the picture is upright again. Its missing sound is told once
// and the scare plays on in silence.
TEST(ScreamShow, ItShakesThenRunsItsActionsAndToleratesAMissingSound) {
    EventNight night({.extra = kScare});
    ASSERT_EQ(night.problems, std::vector<std::string>{});
    night.Open();
    engine::SceneObject& scream = night.Find("Scream");
    engine::SceneObject& face = night.Find("Face");

    scream.SetActive(true);
    night.e.Run(0.2f, 0.1f);
    const bool shaking = night.e.Tweens().IsTweening(&face);
    scream.SetActive(false);
    const float rest = face.GetRect().eulerAngles.z;
    night.e.Run(2.0f, 0.1f);
    const int hitsWhenCutShort = night.Hits("FirstEnd");
    scream.SetActive(true);
    night.e.Run(1.4f, 0.1f);
    const int hitsBeforeItsTime = night.Hits("FirstEnd");
    night.e.Run(0.2f, 0.1f);

    EXPECT_TRUE(shaking);
    EXPECT_EQ(rest, 0.0f);
    EXPECT_EQ(hitsWhenCutShort, 0);
    EXPECT_EQ(hitsBeforeItsTime, 0);
    EXPECT_EQ(night.Hits("FirstEnd"), 1);
    EXPECT_FALSE(scream.ActiveSelf());
    int told = 0;
    for (const std::string& line : night.e.Logger().Recent()) {
        told += line.rfind("cannot load the sound audio/effects/none.ogg", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
}

}  // namespace
