#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/FadeGroup.h"

// Fades a panel in whenever it is shown, on unscaled time so that panels which freeze the night
// fade in too; it starts partly shown, so the panel is there to tap from its first frame. It is no
// tween, so that the game killing every tween (as a panel or the shop does when shown) cannot
// leave it half shown.
class PanelFade : public engine::Component {
  public:
    engine::Ref<engine::FadeGroup> Group;
    float Duration = 0.25f;
    float From = 0.35f;

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void OnEnable() override;
    void Update(float deltaTime) override;

  private:
    float _elapsed = 0.0f;
};
