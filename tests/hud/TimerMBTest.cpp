/*
 * Checks how the night's timer turns seconds into text, and how it counts down in a running scene.
 * The second test builds a small scene with a session of 2 s, then reads the label after playing,
 * after a pause and after the time has run out.
 */
#include "hud/TimerMB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "room/EntryPoint.h"
#include "scenes/GameScenes.h"

namespace {

TEST(TimerMB, ShowsWholeSecondsLeftAsMinutesAndSeconds) {
    // Part seconds round up, so 59.2 shows as 01:00 and 0.4 as 00:01, and zero is not shown while
    // time is left. Negative time shows as 00:00. Hours are dropped: 3600 s is 60 minutes, which
    // also reads 00:00.
    const std::pair<float, const char*> cases[] = {
        {60.0f, "01:00"}, {59.2f, "01:00"}, {59.0f, "00:59"}, {125.0f, "02:05"},
        {0.4f, "00:01"},  {0.0f, "00:00"},  {-0.5f, "00:00"}, {3600.0f, "00:00"},
    };
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(TimerMB::Format(seconds), shown) << seconds;
    }
}

// The timer of a two-second night, in a scene root with its session controller.
TEST(TimerMB, CountsDownWhilePlayingAndNotPausedThenHoldsAtZero) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    GameScenes::Register(e, GameOptions{});
    const std::vector<std::string> problems =
        BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
          "objects": [{"name": "Root", "components": [
              {"type": "EntryPoint", "Refs": {"GamePlayController": "@Controller",
                                              "Wallet": "@Wallet", "Timer": "@Timer"}}],
            "children": [
              {"name": "Controller", "components": [
                  {"type": "GamePlayController", "_settings": {"SessionTime": 2}}]},
              {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
              {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]}]}]})")));
    // Stops the test here if the layout is bad, before the timer is reached through the scene
    // root.
    ASSERT_EQ(problems, std::vector<std::string>{});
    TimerMB& timer = *EntryPoint::Instance()->Refs.Timer;
    const auto shown = [&] { return timer.Text->Text(); };

    e.Frame(0.1f);
    const std::string atStart = shown();
    timer.SetPause();
    // About 1.9 s are left at this point. Had the paused second counted, the next 1.05 s would use
    // up the rest and the label would read 00:00 instead of 00:01.
    e.Run(1.0f, 0.1f);
    const std::string paused = shown();
    timer.SetPlay();
    e.Run(1.05f, 0.1f);
    const std::string nearTheEnd = shown();
    e.Run(1.0f, 0.1f);

    EXPECT_EQ(atStart, "00:02");
    EXPECT_EQ(paused, "00:02");
    EXPECT_EQ(nearTheEnd, "00:01");
    EXPECT_EQ(shown(), "00:00");
    // The frame that reaches the end can carry the time slightly below zero, which the label shows
    // as 00:00.
    EXPECT_LE(timer.TimeRemaining(), 0.0f);
    EXPECT_GT(timer.TimeRemaining(), -0.2f);  // it stops counting once the time is up
}

}  // namespace
