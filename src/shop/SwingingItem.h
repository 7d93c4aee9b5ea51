#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// A room decoration that swings like a pendulum without end, each half-swing heading for the side
// opposite the last one; a tap shakes it, after which it swings on.
class SwingingItem : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> Rect;   // the decoration that swings
    engine::Ref<engine::Button> ButtonView;  // a tap on it shakes the decoration
    // Degrees; its sign flips before every half-swing, so it holds the current swing's target.
    float MaxOffsetZ = 25.0f;
    float Duration = 2.0f;  // seconds of one half-swing, whatever the start angle
    float shakeDuration = 1.0f;
    float shakeStrength = 25.0f;
    int vibrato = 25;
    float random = 90.0f;

    // (Re)starts the swing from where the decoration stands, towards the other side.
    void StartSwing();
    // Starts the swing again unless it swings or shakes already (after every tween was killed,
    // say), so that a swing under way does not turn back.
    void KeepSwinging();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    // Starts swinging and listens to taps.
    void Start() override;
    void OnDestroy() override;

  private:
    void Click();
};
