#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"
#include "engine/tween/Tween.h"

// One treat picture of a treat stack; handed over, it flies to the guest at the door and vanishes.
class TreatMB : public engine::Component {
  public:
    static constexpr std::int32_t DefaultPrice = 2;

    engine::Ref<engine::SceneObject> Rect;
    float Duration = 1.0f;              // seconds of the flight to the guest
    std::int32_t Price = DefaultPrice;  // the price of one treat, read on a stack's template
    engine::EasingCurve MoveCurve;

    // Leaves the stack for the scene root's `BG` layer, keeping its place on screen, flies to
    // the current guest (or stays where it is when there is none) and is destroyed on arrival.
    void Eat();

    void Describe(engine::FieldVisitor& fields) override;

  private:
    engine::Tween _flight;
};
