/*
 * Drives SimulatedAds through a real engine with the shipped content, using the screen objects it
 * puts in the persistent scene. A test makes the provider, subscribes the fixture's listeners,
 * requests an advertisement and then runs frames, since events arrive only as the engine advances.
 * The order of the strings in `heard` is the result under test.
 */
#include "ads/SimulatedAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameScenes.h"

namespace {

using engine::AdMediation;

// Our own provider over the shipped advertising layout, with every event it reports in order.
class Simulated : public ::testing::Test {
  protected:
    Simulated() { GameScenes::Register(e, GameOptions{}); }

    // The listeners write into the fixture, which outlives the provider each test makes locally.
    // An interstitial is heard only when it fails, so one that completes leaves `heard` empty.
    void Listen(SimulatedAds& ads) {
        ads.RewardedCompleted.Subscribe([this] { heard.push_back("completed"); });
        ads.RewardedClosed.Subscribe([this] { heard.push_back("closed"); });
        ads.RewardedFailed.Subscribe([this](const std::string&) { heard.push_back("failed"); });
        ads.InterstitialFailed.Subscribe(
            [this](const std::string&) { heard.push_back("interstitial failed"); });
    }
    engine::SceneObject* Find(const std::string& name) {
        return e.Scenes().Persistent().Find(name);
    }

    engine::Engine e{QuietOptions(PARTYDOOR_SOURCE_DIR "/content")};
    std::vector<std::string> heard;
};

TEST_F(Simulated, AnAdvertisementCountsDownOnUnscaledTimeThenCompletes) {
    SimulatedAds ads{e};
    Listen(ads);

    ads.Show(AdMediation::Rewarded);
    ASSERT_NE(ads.Showing(), nullptr);
    // Copied before any time passes, because the label changes as the countdown runs.
    const std::string first = Find("AdCountdown")->GetComponent<engine::TextLabel>()->Text();
    e.Time().SetTimeScale(0.0f);  // a frozen game does not hold the advertisement
    // Four of the five seconds pass, so nothing may be reported yet. The next 1.2 s bring the
    // total to 5.2 s, just past the end.
    e.Run(4.0f, 0.1f);
    const auto before = heard;
    e.Run(1.2f, 0.1f);

    EXPECT_EQ(first, "5");
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_EQ(ads.Showing(), nullptr);
}

TEST_F(Simulated, ClosingEarlyGrantsNothing) {
    SimulatedAds ads{e};
    Listen(ads);
    ads.Show(AdMediation::Rewarded);
    e.Frame(0.1f);

    e.Pointer().Tap(Find("AdCloseButton")->GetRect().WorldCenter());
    e.Frame(0.1f);

    // A completed advertisement reports "completed" before "closed"; a lone "closed" is how a
    // listener learns that no reward is due.
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
    EXPECT_EQ(ads.Showing(), nullptr);
}

TEST_F(Simulated, ScriptsCanHaveEveryRequestEndAtOnce) {
    const struct {
        SimulatedAds::Mode mode;
        int type;
        std::vector<std::string> heard;
    } cases[] = {
        {SimulatedAds::Mode::Complete, AdMediation::Rewarded, {"completed", "closed"}},
        {SimulatedAds::Mode::Close, AdMediation::Rewarded, {"closed"}},
        {SimulatedAds::Mode::Fail, AdMediation::Rewarded, {"failed"}},
        {SimulatedAds::Mode::Fail, AdMediation::Interstitial, {"interstitial failed"}},
        {SimulatedAds::Mode::Complete, AdMediation::Interstitial, {}},
    };
    for (const auto& c : cases) {
        heard.clear();
        // A fresh provider for each case, gone at the end of the loop body, so no request or
        // subscription carries over into the next one.
        SimulatedAds ads(e, c.mode);
        Listen(ads);

        ads.Show(c.type);
        const auto atOnce = heard;
        e.Frame(0.1f);
        e.Frame(0.1f);

        EXPECT_TRUE(atOnce.empty());  // told at a later frame, as a network would
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(ads.Showing(), nullptr);
    }
}

TEST_F(Simulated, TheBannerIsAStripAtItsPosition) {
    SimulatedAds ads{e};
    engine::AdBanner& banner = *ads.Banner(1);

    banner.Show();
    engine::SceneObject* strip = Find("Banner");
    ASSERT_NE(strip, nullptr);
    // World y grows downwards: at first corner 0 lies on the screen's top edge at 0, and after
    // position code 3 corner 3 lies on the bottom edge at 1920.
    const float top = strip->GetRect().WorldCorners()[0].y;
    banner.SetPosition(3);
    const float bottom = strip->GetRect().WorldCorners()[3].y;
    banner.Hide();

    EXPECT_FLOAT_EQ(top, 0.0f);
    EXPECT_FLOAT_EQ(bottom, 1920.0f);
    // Hiding only deactivates the strip, so the pointer found earlier is still good and a second
    // request for the same size code returns the same banner.
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_EQ(ads.Banner(1), &banner);
}

}  // namespace
