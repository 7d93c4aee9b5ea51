/*
 * Looks up a treat stack by its kind, taking the listed buttons in order.
 */
#include "hud/TreatsPlateMB.h"

#include "engine/scene/FieldVisitor.h"
#include "hud/TreatButtonMB.h"

void TreatsPlateMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("Buttons", Buttons);
}

TreatButtonMB* TreatsPlateMB::Stack(TreatType type) const {
    for (const engine::Ref<TreatButtonMB>& stack : Buttons) {
        // Unset references in the list are skipped.
        if (stack && stack->Type == type) {
            return stack.Get();
        }
    }
    return nullptr;
}
