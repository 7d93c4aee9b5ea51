#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/EasingCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "hud/Pasport.h"
#include "hud/PassportButtonMB.h"

// The large passport: flies out of the small one to a readable size when the small one is tapped,
// and flies back into it and fades out when it is tapped itself or the night closes it. The card
// keeps its authored size and grows and shrinks by its scale, so that everything on it (portrait,
// texts, treat marks) grows and shrinks with it.
class PassportMB : public Pasport {
  public:
    engine::Ref<engine::SceneObject> Rect;
    engine::Ref<engine::SceneObject> OpenRect;
    engine::Ref<engine::Button> Button;
    engine::Ref<PassportButtonMB> passportButtonMB;
    float Duration = 0.5f;
    engine::EasingCurve MoveCurve;

    // Flies out onto `OpenRect` (its place and size), fading in, and takes touches; the small
    // passport's button rests.
    void Open();
    // Flies back onto the small passport, then fades out and lies exactly on it.
    void Close();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    // Listens to both buttons and lies on the small passport.
    void Awake() override;

  private:
    // The scale at which the rect covers `target`'s size.
    engine::Vector2 ScaleOnto(const engine::SceneObject& target) const;
    // Sets the rect's world position and scale to cover the small passport's rect.
    void SnapOntoSmallPassport();
    void SetSmallButtonInteractable(bool interactable);

    engine::Sequence _sequence;
};
