/*
 * Binds a character's authored fields to its members; texts and voices go through adapters wrapped
 * around the lists, which hold one entry per language.
 */
#include "core/CharacterCFG.h"

#include "engine/scene/FieldVisitor.h"
#include "localization/TranslationsField.h"
#include "localization/VoicesField.h"

void CharacterCFG::Monologue::Describe(engine::FieldVisitor& f) {
    TranslationsField translations(Translations);
    f.Field("Translations", translations, engine::Need::Required);
    VoicesField audios(Audios);
    f.Field("Audios", audios);
}

void CharacterCFG::Describe(engine::FieldVisitor& f) {
    f.Picture("Sprite", Sprite, engine::Need::Required);
    f.Records("Monologues", Monologues, engine::Need::Required);
}
