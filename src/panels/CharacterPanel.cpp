/*
 * Each tap on the button asks the session controller for the next monologue; without a controller
 * the tap does nothing.
 */
#include "panels/CharacterPanel.h"

#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "engine/scene/FieldVisitor.h"

void CharacterPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("Button", Button);
}

void CharacterPanel::Awake() {
    OnClick(Button.Get(), [] {
        if (GamePlayController* controller = EntryPoint::Controller()) {
            controller->NextMonologue();
        }
    });
}
