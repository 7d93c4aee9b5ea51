/*
 * Checks AdController against a provider that records requests and lets the tests fire its events.
 * The fixture creates the service but leaves Construct to each test, so settings such as noAds, or
 * a request made too early, can come first. Waiting is counted in seconds the tests play through
 * the engine's frames.
 */
#include "ads/AdController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "ads/ScriptedAdMediation.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::AdMediation;

// An ad service on its own object with a scripted provider, as the start scene holds it.
class AdService : public ::testing::Test {
  protected:
    AdService()
        : e(Options()),
          ads(e.Scenes().Persistent().CreateObject("Ads").AddComponent<AdController>()) {}

    engine::EngineOptions Options() {
        engine::EngineOptions options = QuietOptions();
        return WithScriptedAds(options, provider);
    }
    // Plays `seconds` of scaled time in frames of a tenth of a second.
    void Play(float seconds) { e.Run(seconds, 0.1f); }

    // Must stay declared before `e`: building the engine writes the provider's address here, and a
    // later declaration would let the nullptr initializer overwrite it.
    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    AdController& ads;
};

TEST_F(AdService, WithAdvertisingOffARewardIsGrantedAtOnceAndNothingShows) {
    ads.noAds = true;
    ads.Construct();
    // Long enough to outlast the opening wait, so only noAds can be what keeps the provider quiet.
    Play(31.0f);
    int granted = 0;

    ads.ShowRewarded([&] { ++granted; });
    ads.ShowInterstitial();
    ads.ShowBanner();

    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(provider->shown.empty());
    // at(1) throws when no banner of size 1 was ever requested, so this also checks that one
    // exists, hidden.
    EXPECT_FALSE(provider->banners.at(1)->shown);
}

TEST_F(AdService, InterstitialsAndTheBannerWaitOutTheFirstSecondsOfPlay) {
    ads.Construct();
    Play(29.0f);
    ads.ShowInterstitial();
    ads.ShowBanner();
    const auto early = provider->shown;
    e.Time().SetTimeScale(0.0f);
    Play(5.0f);  // a frozen game holds the count
    ads.ShowInterstitial();
    const auto frozen = provider->shown;
    e.Time().SetTimeScale(1.0f);

    // 29 s and 2 s make 31 s of scaled time; had the 5 frozen seconds counted, the check before
    // this would already have stood at 34 s.
    Play(2.0f);
    ads.ShowInterstitial();
    ads.ShowInterstitial();  // no gap between two
    ads.ShowBanner();

    EXPECT_TRUE(early.empty());
    EXPECT_TRUE(frozen.empty());
    EXPECT_EQ(provider->shown,
              (std::vector<int>{AdMediation::Interstitial, AdMediation::Interstitial}));
    EXPECT_TRUE(provider->banners.at(1)->shown);
}

TEST_F(AdService, OnlyACompletedAdvertisementGrantsTheLatestRequest) {
    std::vector<std::string> granted;
    // Made before Construct, this request is dropped: the provider later records two rewarded
    // requests, not three.
    ads.ShowRewarded([&] { granted.push_back("before set-up"); });
    ads.Construct();

    ads.ShowRewarded([&] { granted.push_back("first"); });
    ads.ShowRewarded([&] { granted.push_back("second"); });
    // Neither a close nor a failure uses up the waiting request, so the completion below still
    // grants "second".
    provider->RewardedClosed.Invoke();
    provider->RewardedFailed.Invoke("no fill");
    const auto beforeCompletion = granted;
    provider->RewardedCompleted.Invoke();

    EXPECT_TRUE(beforeCompletion.empty());
    EXPECT_EQ(granted, std::vector<std::string>{"second"});
    EXPECT_EQ(provider->shown, (std::vector<int>{AdMediation::Rewarded, AdMediation::Rewarded}));
}

TEST_F(AdService, AFailingRequestIsSwallowedAndGrantsNothing) {
    ads.Construct();
    // Gets past the opening wait, so the interstitial is refused by the throwing provider and not
    // by the timer.
    Play(31.0f);
    provider->failShow = true;
    int granted = 0;

    ads.ShowRewarded([&] { ++granted; });
    ads.ShowInterstitial();

    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(provider->shown.empty());
}

TEST_F(AdService, BannersAndTheReturnToTheAppSetting) {
    ads.Construct();
    ads.SetBannerPosition(3);
    ScriptedAdMediation::FakeBanner& standard = *provider->banners.at(1);
    // Shown on the banner itself, which needs no played time, so that the change of size has a
    // visible banner to hide.
    standard.Show();

    ads.SetBannerSize(5);
    ads.ChangeAppReturnState();
    ads.ChangeAppReturnState();

    EXPECT_FALSE(standard.shown);
    EXPECT_EQ(standard.position, 3);
    EXPECT_EQ(provider->banners.at(5)->position, 0);  // a new banner starts at top centre
    EXPECT_EQ(ads.bannerView, provider->banners.at(5).get());
    EXPECT_EQ(provider->appReturn, (std::vector<bool>{true, false}));
}

TEST_F(AdService, AGoneServiceHearsNoMoreFromTheProvider) {
    ads.Construct();
    int granted = 0;
    ads.ShowRewarded([&] { ++granted; });
    ScriptedAdMediation* stillThere = provider;

    ads.Object().Destroy();
    // No frame runs after Destroy, so the service must have stopped listening by the time that
    // call returns.
    stillThere->RewardedCompleted.Invoke();

    EXPECT_EQ(granted, 0);
}

}  // namespace
