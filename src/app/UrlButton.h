#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

// Opens a web address in the device's browser when pressed.
class UrlButton : public engine::Component {
  public:
    engine::Button* _button = nullptr;
    std::string _url;

    void OpenUrl();

  protected:
    void Start() override;
};
