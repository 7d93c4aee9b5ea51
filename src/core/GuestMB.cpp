/*
 * Binds a walker's figure and hop settings to same-named authored fields, none marked required.
 */
#include "core/GuestMB.h"

#include "engine/scene/FieldVisitor.h"

void GuestMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("View", View);
    fields.Field("Duration", Duration);
    fields.Field("ValueJumps", ValueJumps);
    fields.Field("JumpHeight", JumpHeight);
}
