/*
 * Checks how a subtitle line is typed out or put up whole, and when its callback runs. The
 * component is built by hand on one persistent object, and the tests move game time forward in
 * steps of 0.1 s. Callbacks push a name into a shared list, so the list shows which lines called
 * back and in what order.
 */
#include "hud/Subtitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {

// A subtitles line with its label and background; no session, so the pause between lines is the
// default 2 s and a line types in 2.5 s.
class Line : public ::testing::Test {
  protected:
    Line() {
        engine::SceneObject& object = e.Scenes().Persistent().CreateObject("Subtitles");
        label = &object.AddComponent<engine::TextLabel>();
        background = &object.AddComponent<engine::ImageView>();
        subtitles = &object.AddComponent<Subtitles>();
        // No layout is loaded here, so the references to the label and the background are filled
        // in by hand.
        subtitles->Text = label;
        subtitles->BG = background;
    }
    void Play(float seconds) { e.Run(seconds, 0.1f); }

    engine::Engine e{QuietOptions()};
    engine::TextLabel* label = nullptr;
    engine::ImageView* background = nullptr;
    Subtitles* subtitles = nullptr;
    std::vector<std::string> called;
};

TEST_F(Line, ALineTypesOutOnItsBackgroundThenCallsBackAfterThePause) {
    subtitles->SetText("Hello there", [this] { called.push_back("line"); });
    Play(1.2f);
    const std::string halfway = label->Text();
    const bool finishedHalfway = subtitles->IsFinished();
    // Now at 2.6 s, just past the 2.5 s of typing. The callback is due after the 2 s pause, at 4.5
    // s, and the last Play runs to 4.7 s.
    Play(1.4f);
    const bool finishedTyped = subtitles->IsFinished();
    // A copy, so a callback that runs later does not change what is checked.
    const auto beforeThePause = called;
    Play(2.1f);

    EXPECT_FLOAT_EQ(background->color.a, 0.9f);
    EXPECT_FALSE(halfway.empty());
    EXPECT_NE(halfway, "Hello there");
    EXPECT_FALSE(finishedHalfway);
    EXPECT_TRUE(finishedTyped);
    EXPECT_TRUE(beforeThePause.empty());
    EXPECT_EQ(called, std::vector<std::string>{"line"});
    EXPECT_EQ(label->Text(), "Hello there");
}

TEST_F(Line, ANewLineStopsTheOldOneAndItsCallback) {
    subtitles->SetText("First line", [this] { called.push_back("first"); });
    Play(1.0f);

    subtitles->SetText("Second", [this] { called.push_back("second"); });
    const std::string cleared = label->Text();
    // Runs to 6.0 s. The first line's callback would have come at 4.5 s, so it would show up in
    // the list had it survived; the second line's comes at 5.5 s.
    Play(5.0f);

    EXPECT_EQ(cleared, "");
    EXPECT_EQ(called, std::vector<std::string>{"second"});
    EXPECT_EQ(label->Text(), "Second");
}

TEST_F(Line, PuttingALineUpWholeFinishesAtOnceAndOnlyTheLatestCallbackRuns) {
    subtitles->SetText("Typing away", [this] { called.push_back("typed"); });
    Play(0.5f);

    subtitles->Set("Typing away", [this] { called.push_back("first set"); });
    const bool finished = subtitles->IsFinished();
    const std::string shown = label->Text();
    Play(1.0f);
    // Replaces the first Set at 1.5 s, a second before that one's callback was due at 2.5 s. Its
    // own comes at 3.5 s, inside the last Play, which ends at 3.6 s.
    subtitles->Set("Next line", [this] { called.push_back("second set"); });
    subtitles->SetText("A guest's line");  // leaves the pending callback running
    Play(2.1f);

    EXPECT_TRUE(finished);
    EXPECT_EQ(shown, "Typing away");
    EXPECT_EQ(called, std::vector<std::string>{"second set"});
}

TEST_F(Line, RefreshClearsEverythingAndAFrozenGameHoldsTheLine) {
    subtitles->Set("Wait for it", [this] { called.push_back("set"); });
    subtitles->Refresh();
    Play(3.0f);
    const auto afterRefresh = called;
    subtitles->Set("Shown without background", nullptr);
    // Refresh made the background transparent, and Set does not bring it back.
    const float backgroundAfterSet = background->color.a;

    e.Time().SetTimeScale(0.0f);
    subtitles->SetText("Frozen");
    // Three seconds would be enough to type the whole line, but at a time scale of 0 not one
    // letter appears.
    Play(3.0f);

    EXPECT_TRUE(afterRefresh.empty());
    EXPECT_FLOAT_EQ(backgroundAfterSet, 0.0f);
    EXPECT_EQ(label->Text(), "");
    EXPECT_FALSE(subtitles->IsFinished());
}

}  // namespace
