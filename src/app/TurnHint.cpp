/*
 * Polls the screen every frame and matches the hint's visibility to whether the screen is
 * sideways.
 */
#include "app/TurnHint.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void TurnHint::Describe(engine::FieldVisitor& fields) {
    fields.Field("_hint", _hint);
}

void TurnHint::Update(float) {
    engine::SceneObject* hint = _hint.Get();
    const bool sideways = GetEngine().Scenes().Screen().Sideways();
    // SetActive is called only when the state differs, not on every frame.
    if (hint != nullptr && hint->ActiveSelf() != sideways) {
        hint->SetActive(sideways);
    }
}
