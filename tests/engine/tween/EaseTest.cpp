/*
 * Tests the easing curves by value and by name. Each table row is looked up by its own name and
 * then sampled at both ends, halfway and outside the range; a second test covers letter case and
 * names that match nothing.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    // May lie outside 0 to 1: OutBack is already past its goal at 1.0877, and InBack is still
    // below zero.
    float half;  // progress halfway through
};

TEST(Ease, StartsAtZeroEndsAtOneAndIsFoundByName) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},      {Ease::InSine, 0.292893f},    {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},       {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},       {Ease::OutBounce, 0.765625f}, {Ease::InElastic, -0.0156250f},
        {Ease::OutElastic, 1.015625f}, {Ease::InOutBounce, 0.5f},
    };
    for (const auto& c : cases) {
        const std::string name(engine::EaseName(c.ease));

        const auto found = engine::EaseFromName(name);

        EXPECT_EQ(found, c.ease) << name;
        EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f) << name;
        // The table holds rounded values, such as 0.292893 for 1 - cos(45°), so only this
        // comparison has a tolerance.
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.half, 1e-4f) << name;
        EXPECT_EQ(engine::EaseValue(c.ease, -3.0f), 0.0f) << name << ": clamped below";
        EXPECT_EQ(engine::EaseValue(c.ease, 7.0f), 1.0f) << name << ": clamped above";
    }
}

TEST(Ease, NamesIgnoreCaseAndUnknownNamesAreRefused) {
    EXPECT_EQ(engine::EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(engine::EaseFromName("INOUTSINE"), Ease::InOutSine);
    EXPECT_FALSE(engine::EaseFromName("OutQuadratic").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

}  // namespace
