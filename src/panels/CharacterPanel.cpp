#include "panels/CharacterPanel.h"

#include "room/EntryPoint.h"
#include "core/Night.h"
#include "engine/scene/FieldVisitor.h"

void CharacterPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("Button", Button);
}

void CharacterPanel::Awake() {
    OnClick(Button.Get(), [] {
        if (Night* controller = EntryPoint::Controller()) {
            controller->NextMonologue();
        }
    });
}
