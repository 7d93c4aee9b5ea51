/*
 * Binds an ending's fields; the descriptions use the adapter's IsNone mode, in which an empty list
 * is taken as having no ending.
 */
#include "core/EndingCFG.h"

#include "engine/scene/FieldVisitor.h"
#include "localization/TranslationsField.h"
#include "localization/VoicesField.h"

void EndingCFG::Describe(engine::FieldVisitor& f) {
    TranslationsField descriptions(Descriptions, TranslationsField::Empty::IsNone);
    f.Field("Descriptions", descriptions, engine::Need::Required);
    f.Picture("Sprite", Sprite, engine::Need::Required);
    VoicesField clips(AudioClip);
    f.Field("AudioClip", clips, engine::Need::Required);
}
