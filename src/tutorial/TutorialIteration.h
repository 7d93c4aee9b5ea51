#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class FieldVisitor;
}

// One step of the tutorial: its hint objects, the buttons that end it, its automatic end and the
// pause before the next step.
class TutorialIteration {
  public:
    // Pressing any of them ends the step; the first is the step's own button, the only first
    // button left enabled while the step is shown.
    engine::RefList<engine::Button> Buttons;
    engine::RefList<engine::SceneObject> TutorObjects;  // shown while the step is shown
    float DelayNotButton = 0.0f;  // when not 0, the step also ends this long after it starts
    float Delay = 0.0f;           // from the end of this step to the start of the next

    // The step's own button; null for a step without buttons or with an unbound first one.
    engine::Button* FirstButton() const;

    void Describe(engine::FieldVisitor& fields);
};
