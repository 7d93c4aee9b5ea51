#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/ads/AdMediation.h"

// An advertising provider that a test drives: it records what it was asked and reports the
// events the test fires.
class ScriptedAdMediation : public engine::AdMediation {
  public:
    struct FakeBanner : engine::AdBanner {
        bool shown = false;
        int position = -1;
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void SetPosition(int positionCode) override { position = positionCode; }
    };

    engine::AdBanner* Banner(int sizeCode) override {
        auto& banner = banners[sizeCode];
        if (!banner) {
            banner = std::make_unique<FakeBanner>();
        }
        return banner.get();
    }
    void Show(int type) override {
        if (failShow) {
            throw std::runtime_error("no advertisement loaded");
        }
        shown.push_back(type);
    }
    void SetAppReturn(bool enabled) override { appReturn.push_back(enabled); }

    std::map<int, std::unique_ptr<FakeBanner>> banners;
    std::vector<int> shown;
    std::vector<bool> appReturn;
    bool failShow = false;
};

// Engine options whose ad provider is a scripted one, left in `provider` once the engine has made
// it.
inline engine::EngineOptions WithScriptedAds(engine::EngineOptions options,
                                             ScriptedAdMediation*& provider) {
    options.makeAds = [&provider](engine::Engine&) {
        auto made = std::make_unique<ScriptedAdMediation>();
        provider = made.get();
        return made;
    };
    return options;
}
