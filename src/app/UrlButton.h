#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// Opens a web address in the device's browser when pressed.
class UrlButton : public engine::Component {
  public:
    engine::Ref<engine::Button> _button;
    std::string _url;

    void Describe(engine::FieldVisitor& fields) override;
    void OpenUrl();

  protected:
    void Start() override;
};
