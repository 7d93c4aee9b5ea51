/*
 * Adds the body picture to the fields described by Item.
 */
#include "shop/HeadShakerCFG.h"

#include "engine/scene/FieldVisitor.h"

void HeadShakerCFG::Describe(engine::FieldVisitor& f) {
    Item::Describe(f);
    f.Picture("Body", Body, engine::Need::Required);
}
