#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// One row of the access settings: its button steps the text size through 100, 125 and 150 %
// (shown in `_value`) or switches reduced motion on and off (`_on` or `_off` shown). Every row
// of a setting follows the others.
class AccessSetting : public engine::Component {
  public:
    std::string _setting;  // "TextSize" or "ReducedMotion"
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::TextLabel> _value;  // the text size in percent
    engine::Ref<engine::SceneObject> _on;   // reduced motion: shown when on
    engine::Ref<engine::SceneObject> _off;  // shown when off

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void DescribeState(engine::Json& state) const override;

    // The next value of the setting.
    void Step();
    // Shows the setting as it stands.
    void Show();

  protected:
    void Start() override;
};
