#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"

class Night;

// The tap surface shown while a visiting character speaks; each tap advances its lines.
class CharacterPanel : public engine::Component {
  public:
    // Advances the lines of `night` on a tap.
    void Follow(Night& night);
    engine::Ref<engine::Button> Button;

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;

  private:
    engine::Weak<Night> _night;
};
