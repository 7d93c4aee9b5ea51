/*
 * Passes a button tap to the followed night's NextMonologue; the night is looked up at tap time,
 * so Follow may come after Awake.
 */
#include "panels/CharacterPanel.h"

#include "core/Night.h"
#include "engine/scene/FieldVisitor.h"

void CharacterPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("Button", Button);
}

void CharacterPanel::Awake() {
    OnClick(Button.Get(), [this] {
        if (Night* controller = _night.Get()) {
            controller->NextMonologue();
        }
    });
}

void CharacterPanel::Follow(Night& night) {
    _night = &night;
}
