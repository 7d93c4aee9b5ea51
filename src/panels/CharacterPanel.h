#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// The tap surface shown while a visiting character speaks; each tap advances its lines.
class CharacterPanel : public engine::Component {
  public:
    engine::Ref<engine::Button> Button;

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;
};
