#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ads/AdMediation.h"
#include "engine/scene/Component.h"

// The game's one door to advertising, beside the services object for the whole run: a banner,
// interstitials held back for the first `interstitialTime` seconds of play, and rewarded
// advertisements that call their requester back only once one has been watched (at once when
// advertising is off, never on a failure or an early close).
class AdController : public engine::Component {
  public:
    std::int32_t interstitialTime = 30;  // seconds of scaled time
    // Advertising switched off (--no-ads): rewards are granted at once, nothing is shown.
    bool noAds = false;
    bool isAppReturnEnable = false;
    engine::AdMediation* manager = nullptr;
    engine::AdBanner* bannerView = nullptr;
    bool constructed = false;
    // The pending reward: the callback of the latest rewarded request.
    std::function<void()> OnRewarded;

    void Describe(engine::FieldVisitor& fields) override;

    // The ad service of the services object, or null before start-up.
    static AdController* OfServices();
    // How `OfServices` finds it while `services` lives (asked at each lookup).
    static void ShareFrom(engine::Component& services, std::function<AdController*()> find);

    // Sets the provider up, with the standard banner at top centre (not shown).
    void Construct();
    void ShowBanner();
    void HideBanner();
    void SetBannerSize(int sizeID);
    void SetBannerPosition(int positionEnum);
    void ChangeAppReturnState();
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> onRewarded);

    float InterstitialTimer() const { return _interstitialTimer; }

  protected:
    void Update(float deltaTime) override;

  private:
    std::unique_ptr<engine::AdMediation> _manager;
    float _interstitialTimer = 0.0f;
};
