/*
 * Checks delayed callbacks by advancing time by hand, first on a bare Scheduler and then on the
 * one inside an Engine, where time scale and owner lifetime also count. The callbacks write to
 * local variables, so the tests can tell whether, when and in what order they ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace {

TEST(Scheduler, RunsDueRoutinesInOrderAndStoppedOnesNever) {
    engine::Scheduler scheduler;
    std::vector<int> ran;
    scheduler.Delay(0.3f, [&] { ran.push_back(3); });
    scheduler.Delay(0.1f, [&] { ran.push_back(1); });
    engine::RoutineHandle stopped = scheduler.Delay(0.2f, [&] { ran.push_back(2); });
    scheduler.Delay(0.1f, [&] { ran.push_back(10); });  // same time: in the order made

    stopped.Stop();
    scheduler.Update(0.15f);
    EXPECT_EQ(ran, (std::vector<int>{1, 10}));
    scheduler.Update(0.15f);

    EXPECT_EQ(ran, (std::vector<int>{1, 10, 3}));
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Scheduler, RoutineMadeByACallbackWaitsItsFullDelay) {
    engine::Scheduler scheduler;
    int second = 0;
    scheduler.Delay(0.1f, [&] { scheduler.Delay(0.1f, [&] { ++second; }); });

    // Fires the outer callback exactly on its due time. The inner delay counts from here, so it
    // needs the second update.
    scheduler.Update(0.1f);
    EXPECT_EQ(second, 0);
    scheduler.Update(0.1f);

    EXPECT_EQ(second, 1);
}

TEST(Scheduler, TimeScaleZeroHoldsRoutinesAndDestroyedOwnersStopTheirs) {
    engine::Engine e;
    int fired = 0;
    engine::SceneObject& owner = e.Scenes().Persistent().CreateObject("Owner");
    auto& component = owner.AddComponent<engine::Component>();
    e.Routines().Delay(
        0.5f, [&] { ++fired; }, &component);
    e.Routines().Delay(0.5f, [&] { fired += 100; });

    e.Time().SetTimeScale(0.0f);
    e.Run(2.0f, 0.1f);
    EXPECT_EQ(fired, 0);
    owner.Destroy();
    e.Frame(0.1f);
    e.Time().SetTimeScale(1.0f);
    e.Run(1.0f, 0.1f);

    EXPECT_EQ(fired, 100);
    // About 2.0 + 0.1 + 1.0 = 3.1 s of frames have passed, and unscaled time counts them even
    // while the scale was zero.
    EXPECT_GT(e.Time().UnscaledTime(), 2.9);
}

}  // namespace
