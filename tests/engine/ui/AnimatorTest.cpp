/*
 * Runs a one-second looping rotation through the engine's own frames and checks that it stays
 * still while the component is disabled and starts by itself afterwards.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Animator.h"

namespace {

engine::AnimationState Spin() {
    engine::AnimationState spin;
    spin.name = "spin";
    spin.duration = 1.0f;
    spin.loop = true;
    spin.tracks.push_back(
        {engine::AnimationState::Property::Rotation, {{0.0f, 0.0f}, {1.0f, 360.0f}}});
    return spin;
}

TEST(Animator, PlaysItsDefaultStateOnceEnabledAndLoops) {
    engine::Engine e;
    engine::SceneObject& object = e.Scenes().Persistent().CreateObject("Spinner");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetEnabled(false);
    animator.states.push_back(Spin());
    animator.defaultState = "spin";
    e.Run(0.5f, 0.05f);
    EXPECT_EQ(object.GetRect().eulerAngles.z, 0.0f);

    animator.SetEnabled(true);
    // One step of 0.05 s turns 18 degrees, so the tolerance of 1 below forgives rounding but not a
    // frame too many or too few.
    e.Run(1.25f, 0.05f);

    EXPECT_EQ(animator.Current(), "spin");
    EXPECT_NEAR(object.GetRect().eulerAngles.z, 90.0f, 1.0f);  // a quarter into its second turn
    EXPECT_FALSE(animator.Play("nothing"));
}

}  // namespace
