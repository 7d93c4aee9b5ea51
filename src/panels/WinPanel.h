#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"

class Night;

// Shown after the last night: play a new run or go to the menu.
class WinPanel : public engine::Component {
  public:
    // Plays `night`'s run again from the start.
    void Follow(Night& night);
    engine::Ref<engine::Button> Button;      // play a new run
    engine::Ref<engine::Button> MenuButton;  // a new run, from the main menu

    // A fresh run from its first night, here.
    void PlayAgain();
    // A fresh run saved, then the main menu.
    void Menu();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Weak<Night> _night;
};
