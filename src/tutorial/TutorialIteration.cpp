/*
 * Lists a step's authored fields for a visitor and finds its first button, checking for an empty
 * list before indexing it.
 */
#include "tutorial/TutorialIteration.h"

#include "engine/scene/FieldVisitor.h"

engine::Button* TutorialIteration::FirstButton() const {
    return Buttons.empty() ? nullptr : Buttons[0].Get();
}

void TutorialIteration::Describe(engine::FieldVisitor& fields) {
    fields.Field("Buttons", Buttons);
    fields.Field("TutorObjects", TutorObjects);
    fields.Field("DelayNotButton", DelayNotButton);
    fields.Field("Delay", Delay);
}
