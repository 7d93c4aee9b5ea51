#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/SimulatedBanner.h"
#include "engine/ads/AdMediation.h"
#include "engine/io/Json.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The game's own advertising provider, for the desktop and scripted play (no ad network is
// needed to play): a full-screen overlay clearly marked as an advertisement with a countdown,
// which completes or can be closed early, and a banner strip. Both come from the templates of
// ads/advertising.json and are drawn above every scene. Scripts can make every request complete,
// close or fail at once instead (--ads).
class SimulatedAds final : public engine::AdMediation {
  public:
    static constexpr const char* LayoutFile = "ads/advertising.json";
    enum class Mode { Play, Complete, Close, Fail };
    static std::optional<Mode> ModeFromName(std::string_view name);

    // Shows its advertisements over the scenes of `engine`.
    explicit SimulatedAds(engine::Engine& engine, Mode mode = Mode::Play);
    ~SimulatedAds() override;

    engine::AdBanner* Banner(int sizeCode) override;
    void Show(int type) override;
    // There is no app to come back to on the desktop.
    void SetAppReturn(bool /*enabled*/) override {}

    // The advertisement on screen, or null.
    engine::SceneObject* Showing() const { return _showing.Get(); }

  private:
    engine::SceneObject* Build(const char* templateName);
    engine::SceneObject* Holder();
    // Tells `type`'s outcome at the next frame, as a network would.
    void Later(int type, bool watched, bool failed);
    void Finished(int type, bool watched);

    engine::Engine& _engine;
    Mode _mode;
    std::shared_ptr<const engine::Json> _layout;
    engine::Weak<engine::SceneObject> _holder;
    engine::Weak<engine::SceneObject> _showing;
    std::map<int, std::unique_ptr<SimulatedBanner>> _banners;
    // Read by what finishes later: whether this provider still exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
