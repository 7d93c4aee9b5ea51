/*
 * Extends the shared passport's described fields with the small passport's button and rect.
 */
#include "hud/PassportButtonMB.h"

#include "engine/scene/FieldVisitor.h"

void PassportButtonMB::Describe(engine::FieldVisitor& fields) {
    Pasport::Describe(fields);
    fields.Field("Button", Button);
    fields.Field("Rect", Rect);
}
