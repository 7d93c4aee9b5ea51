#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

// Switches sound on and off and shows the current state; every sound button follows the others.
class SoundButton : public engine::Component {
  public:
    engine::Ref<engine::ImageView> _view;
    std::string _offSprite;
    std::string _onSprite;
    engine::Ref<engine::Button> _button;

    void Describe(engine::FieldVisitor& fields) override;
    // Shows the picture for the current sound state.
    void ChangeIsdSound();

  protected:
    void Start() override;
};
