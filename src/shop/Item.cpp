/*
 * Passes a catalogue entry's picture and price to the field visitor.
 */
#include "shop/Item.h"

#include "engine/scene/FieldVisitor.h"

void Item::Describe(engine::FieldVisitor& f) {
    f.Picture("Sprite", Sprite, engine::Need::Required);
    f.Field("Price", Price, engine::Need::Required);
}
