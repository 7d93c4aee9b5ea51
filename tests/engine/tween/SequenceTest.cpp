/*
 * Builds sequences from tweens, intervals and callbacks, steps their registry by hand and checks
 * what ran and in which order. Callbacks write names into a journal or values into locals, which
 * the checks read afterwards. No engine stands behind these registries, so time moves only when a
 * test calls Update.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Random.h"
#include "engine/tween/TweenRegistry.h"

namespace {

// The draws of a registry made without an engine.
engine::Random& Draws() {
    static engine::Random random(1);
    return random;
}

using engine::Sequence;
using engine::Tween;
using engine::TweenRegistry;

// A sequence whose every event writes its name into the journal:
//   0     "start" (callback)
//   0     a: 1 s             -> "a" at 1
//   0.25  b: 0.5 s (inserted) -> "b" at 0.75
//   1     interval 0.5 s
//   1.5   "late" (callback), then the sequence's own "done".
Sequence BuildJournaled(TweenRegistry& tweens, std::vector<std::string>& journal) {
    Tween a = tweens.FloatTo(0, 1, 1.0f, nullptr).OnComplete([&] { journal.push_back("a"); });
    Tween b = tweens.FloatTo(0, 1, 0.5f, nullptr).OnComplete([&] { journal.push_back("b"); });
    Sequence sequence = tweens.CreateSequence();
    // Each append goes on the current end, which moves from 0 to 1 to 1.5, while the inserts name
    // their own time. Items are added out of time order on purpose of the check: the journal must
    // follow time, not the order of calls.
    sequence.Append(a)
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("late"); })
        .Insert(0.25f, b)
        .InsertCallback(0.0f, [&] { journal.push_back("start"); })
        .OnComplete([&] { journal.push_back("done"); });
    return sequence;
}

TEST(Sequence, RunsItsItemsInTimeOrderWhateverTheFrameLength) {
    struct Case {
        float step;
        std::vector<std::string> expected;  // journal after each step, joined
    };
    const Case cases[] = {
        {0.25f, {"start", "start", "start b", "start b a", "start b a", "start b a late done"}},
        {0.5f, {"start", "start b a", "start b a late done"}},
        {10.0f, {"start b a late done"}},
    };
    for (const auto& c : cases) {
        TweenRegistry tweens(Draws());
        std::vector<std::string> journal;
        Sequence sequence = BuildJournaled(tweens, journal);
        // b ends at 0.25 + 0.5 = 0.75, inside a's second, so the length is 1 + 0.5 = 1.5.
        const float duration = sequence.Duration();

        std::vector<std::string> seen;
        while (sequence.IsActive()) {
            tweens.Update(c.step, c.step);
            std::string joined;
            for (const auto& event : journal) {
                joined += (joined.empty() ? "" : " ") + event;
            }
            seen.push_back(joined);
        }

        EXPECT_FLOAT_EQ(duration, 1.5f);
        EXPECT_EQ(seen, c.expected) << "step " << c.step;
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

TEST(Sequence, KillingItStopsItsItemsWithoutCompletingThem) {
    TweenRegistry tweens(Draws());
    std::vector<std::string> journal;
    Sequence sequence = BuildJournaled(tweens, journal);
    Tween item = tweens.FloatTo(0, 1, 0.5f, nullptr);
    // Goes on the end at 1.5 s, so it has not begun when the kill comes at 0.5 s, yet its handle
    // must go inactive too.
    sequence.Append(item);
    tweens.Update(0.5f, 0.5f);

    sequence.Kill();
    tweens.Update(5.0f, 5.0f);

    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(item.IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Sequence, AppendedItemStartsWhereThePreviousEnds) {
    TweenRegistry tweens(Draws());
    float value = 0.0f;
    // -1 tells a callback that did not run from one that read the initial 0.
    float startSeen = -1.0f;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.FloatTo(0, 10, 1.0f, [&](float v) { value = v; }))
        .AppendCallback([&] { startSeen = value; })
        .Append(tweens.FloatTo(10, 20, 1.0f, [&](float v) { value = v; })
                    .SetEase(engine::Ease::Linear));

    tweens.Update(1.5f, 1.5f);

    EXPECT_EQ(startSeen, 10.0f);
    // 0.5 s into the second item, linear: 10 + (20 - 10) * 0.5 = 15.
    EXPECT_FLOAT_EQ(value, 15.0f);
    EXPECT_EQ(tweens.Count(), 1u) << "the items run inside the sequence, not beside it";
}

TEST(Sequence, KillTargetStopsOnlyTheMatchingItem) {
    TweenRegistry tweens(Draws());
    int x = 0;
    int y = 0;
    bool finished = false;
    Tween ofX = tweens.CountTo(
        0, 10, 1.0f, [&](int v) { x = v; }, &x);
    Tween ofY = tweens.CountTo(
        0, 10, 1.0f, [&](int v) { y = v; }, &y);
    Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0, ofX).Insert(0, ofY).OnComplete([&] { finished = true; });
    tweens.Update(0.5f, 0.5f);
    // Halfway through the default ease x stands near 7.5, so the test keeps the number shown
    // instead of spelling out its rounding.
    const int xWhenKilled = x;

    tweens.KillTarget(&x);
    // Runs to 1.5 s, past both counts: the killed item neither holds up the sequence nor keeps it
    // from completing.
    tweens.Update(1.0f, 1.0f);

    EXPECT_EQ(x, xWhenKilled);
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(ofX.IsActive());
    EXPECT_TRUE(finished);
}

TEST(Sequence, CallbackMayKillItsOwnSequence) {
    TweenRegistry tweens(Draws());
    std::vector<std::string> journal;
    Sequence sequence = BuildJournaled(tweens, journal);
    // 0.8 s falls between b's end at 0.75 and a's at 1. One update covers the whole length, so the
    // kill has to cut short the very update that is running.
    sequence.InsertCallback(0.8f, [&] {
        journal.push_back("kill");
        sequence.Kill();
    });

    tweens.Update(10.0f, 10.0f);

    EXPECT_EQ(journal, (std::vector<std::string>{"start", "b", "kill"}));
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
