/*
 * Binds each member of a scripted event to the key it is authored under; Character is a nested
 * record, the others are plain fields.
 */
#include "events/GameplayEvent.h"

#include "engine/scene/FieldVisitor.h"

void GameplayEvent::Describe(engine::FieldVisitor& f) {
    f.Field("Day", Day, engine::Need::Required);
    f.Record("Character", Character, engine::Need::Required);
    f.Field("StartEvent", StartEvent);
    f.Field("EndEvent", EndEvent);
    f.Field("Reward", Reward);
    f.Field("Forfeit", Forfeit);
    f.Field("RewardNote", RewardNote);
    f.Field("ForfeitNote", ForfeitNote);
    f.Field("IsWin", IsWin);
}
