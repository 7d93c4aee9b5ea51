#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// Shows its hint, asking for the phone to be turned upright, while the screen is a handheld one
// held on its side (the page pauses the game meanwhile), and hides it once the phone is upright.
class TurnHint : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> _hint;

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Update(float deltaTime) override;
};
