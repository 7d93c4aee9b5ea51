#pragma once

#include <functional>

#include "engine/ads/AdBanner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

// A banner of our simulated provider: a strip marked as an advertisement, built from its
// template the first time it shows, placed at the top, middle or bottom of the canvas.
class SimulatedBanner final : public engine::AdBanner {
  public:
    // `build` makes the strip's object (null when it cannot).
    explicit SimulatedBanner(std::function<engine::SceneObject*()> build)
        : _build(std::move(build)) {}

    void Show() override;
    void Hide() override;
    void SetPosition(int positionCode) override;

    engine::SceneObject* Strip() const { return _strip.Get(); }

  private:
    void Place();

    std::function<engine::SceneObject*()> _build;
    engine::Weak<engine::SceneObject> _strip;
    int _position = 0;
};
