#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "hud/Pasport.h"

// The small passport on the HUD: fades in while a guest stands at the door, and its tap opens the
// large passport, which closes back into its rect.
class PassportButtonMB : public Pasport {
  public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::SceneObject> Rect;

    void Describe(engine::FieldVisitor& fields) override;
};
