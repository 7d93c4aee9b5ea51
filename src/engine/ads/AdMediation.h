#pragma once

#include <string>

#include "engine/ads/AdBanner.h"
#include "engine/event/Broadcast.h"

namespace engine {

// What the game's ad service needs of an advertising provider: a banner per size code, showing
// an advertisement of a type, advertisements on return to the app, and six events, which arrive
// on the main thread. The provider is made by the platform (EngineOptions::makeAds).
class AdMediation {
  public:
    static constexpr int Interstitial = 1;
    static constexpr int Rewarded = 2;

    virtual ~AdMediation() = default;

    // The provider's banner for a size code (1 standard, 2 adaptive, 3 smart, 4 leaderboard,
    // 5 medium rectangle, 6 adaptive full width, 7 thin); it belongs to the provider.
    virtual AdBanner* Banner(int sizeCode) = 0;
    // May throw when the provider cannot take the request.
    virtual void Show(int type) = 0;
    virtual void SetAppReturn(bool enabled) = 0;

    Broadcast<> InterstitialLoaded;
    Broadcast<std::string> InterstitialFailed;
    Broadcast<> RewardedLoaded;
    Broadcast<std::string> RewardedFailed;
    Broadcast<> RewardedCompleted;
    Broadcast<> RewardedClosed;
};

}  // namespace engine
