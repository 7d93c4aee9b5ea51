#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// Takes the player from the gameplay scene back to the menu.
class MenuButton : public engine::Component {
  public:
    engine::Ref<engine::Button> _button;

    void Describe(engine::FieldVisitor& fields) override;
    void LoadMenu();

  protected:
    void Awake() override;
};
