#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "hud/Pasport.h"
#include "hud/PassportButtonMB.h"

// The large passport: flies out of the small one to a readable size when the small one is tapped,
// and flies back into it and fades out when it is tapped itself or the night closes it.
class PassportMB : public Pasport {
  public:
    engine::Ref<engine::SceneObject> Rect;
    engine::Ref<engine::SceneObject> OpenRect;
    engine::Ref<engine::Button> Button;
    engine::Ref<PassportButtonMB> passportButtonMB;
    float Duration = 0.5f;
    engine::EasingCurve MoveCurve;

    // Flies out to `OpenRect`, fading in, and takes touches; the small passport's button rests.
    void Open();
    // Flies back onto the small passport, then fades out and lies exactly on it.
    void Close();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;

  private:
    // Sets the rect's world position and size to those of the small passport's rect.
    void SnapOntoSmallPassport();
    void SetSmallButtonInteractable(bool interactable);

    engine::Sequence _sequence;
};
