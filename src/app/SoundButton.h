#pragma once

#include <string>

#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

// Switches sound on and off and shows the current state; every sound button follows the others.
class SoundButton : public engine::Component {
  public:
    engine::ImageView* _view = nullptr;
    std::string _offSprite;
    std::string _onSprite;
    engine::Button* _button = nullptr;

    // Shows the picture for the current sound state.
    void ChangeIsdSound();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Broadcast<>::Token _soundToken = 0;
    engine::Broadcast<>::Token _clickToken = 0;
};
