/*
 * Stands between the game and the advertising provider the engine makes. Construct creates the
 * provider, picks a banner and subscribes to its events; the show calls then pass through the
 * `noAds` switch, and banners and interstitials also through a timer that Update fills. A rewarded
 * request parks its callback in `OnRewarded`, which the provider's completion event runs later.
 * Until Construct has run, `manager` is null and nothing can be shown.
 */
#include "ads/AdController.h"

#include <utility>

#include <exception>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registered.h"

namespace {
constexpr int StandardBanner = 1;
constexpr int TopCentre = 0;
}  // namespace

void AdController::Describe(engine::FieldVisitor& fields) {
    fields.Field("interstitialTime", interstitialTime);
    fields.Field("noAds", noAds);
    fields.Operation("Construct", [this] { Construct(); });
    fields.Operation("ShowBanner", [this] { ShowBanner(); });
    fields.Operation("HideBanner", [this] { HideBanner(); });
    fields.Operation("ShowInterstitial", [this] { ShowInterstitial(); });
    fields.Operation("ChangeAppReturnState", [this] { ChangeAppReturnState(); });
}

namespace {
engine::Registered<AdController> shared;
}  // namespace

AdController* AdController::OfServices() {
    return shared.Get();
}

void AdController::ShareFrom(engine::Component& services, std::function<AdController*()> find) {
    shared.Set(services, std::move(find));
}

void AdController::Construct() {
    // A second pass would replace the provider and subscribe to its events again.
    if (constructed) {
        return;
    }
    _manager = GetEngine().MakeAds();
    manager = _manager.get();
    // Must come after `manager` is set, since SetBannerSize returns at once when it is null.
    SetBannerSize(StandardBanner);
    if (manager != nullptr) {
        // Of the provider's six events only a completed rewarded advertisement does anything:
        // loading is the provider's business, and a failure grants nothing.
        Listen(manager->InterstitialLoaded, [] {});
        Listen(manager->InterstitialFailed, [](const std::string&) {});
        Listen(manager->RewardedLoaded, [] {});
        Listen(manager->RewardedFailed, [](const std::string&) {});
        Listen(manager->RewardedCompleted, [this] {
            if (OnRewarded) {
                // A copy: the reward may ask for the next advertisement.
                const std::function<void()> reward = OnRewarded;
                reward();
            }
        });
        Listen(manager->RewardedClosed, [] {});
    }
    constructed = true;
}

void AdController::Update(float deltaTime) {
    // Adding stops once the limit is reached: with 30 and steps of 0.25 s, that is after 120
    // updates. Nothing here sets the timer back, so the wait applies once per controller, not
    // between advertisements.
    if (_interstitialTimer < static_cast<float>(interstitialTime)) {
        _interstitialTimer += deltaTime;
    }
}

void AdController::ShowBanner() {
    // A request made too early is dropped, not remembered; the caller has to ask again.
    if (constructed && !noAds && bannerView != nullptr &&
        _interstitialTimer >= static_cast<float>(interstitialTime)) {
        bannerView->Show();
    }
}

void AdController::HideBanner() {
    if (bannerView != nullptr) {
        bannerView->Hide();
    }
}

void AdController::SetBannerSize(int sizeID) {
    if (manager == nullptr) {
        return;
    }
    // The old banner is hidden while `bannerView` still points at it. The new one starts hidden at
    // top centre, so a caller wanting another place sets it after the size.
    HideBanner();
    bannerView = manager->Banner(sizeID);
    if (bannerView != nullptr) {
        bannerView->SetPosition(TopCentre);
    }
}

void AdController::SetBannerPosition(int positionEnum) {
    if (bannerView != nullptr) {
        bannerView->SetPosition(positionEnum);
    }
}

void AdController::ChangeAppReturnState() {
    isAppReturnEnable = !isAppReturnEnable;
    if (manager != nullptr) {
        manager->SetAppReturn(isAppReturnEnable);
    }
}

void AdController::ShowInterstitial() {
    if (noAds || _interstitialTimer < static_cast<float>(interstitialTime) || manager == nullptr) {
        return;
    }
    try {
        manager->Show(engine::AdMediation::Interstitial);
    } catch (const std::exception&) {
        // Nothing is shown; the caller has gone on already.
    }
}

void AdController::ShowRewarded(std::function<void()> onRewarded) {
    if (noAds) {
        if (onRewarded) {
            onRewarded();
        }
        return;
    }
    // Stored before Show, so that the callback is in place whenever completion comes. A newer
    // request replaces the one still waiting.
    OnRewarded = std::move(onRewarded);
    if (manager == nullptr) {
        return;  // not set up: the request goes nowhere, and grants nothing
    }
    try {
        manager->Show(engine::AdMediation::Rewarded);
    } catch (const std::exception&) {
        // The requester is never told; no reward comes.
    }
}
