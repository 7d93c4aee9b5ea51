/*
 * Names each session tunable to a field visitor, which does the actual work on the member it is
 * handed. The names are the keys of the authored data, so renaming one here breaks the layouts
 * that use it.
 */
#include "core/NightSetting.h"

#include "engine/scene/FieldVisitor.h"

void NightSetting::Describe(engine::FieldVisitor& f) {
    f.Field("MoveCurve", MoveCurve);
    f.Field("Reward", Reward);
    f.Field("Forfeit", Forfeit);
    f.Field("StartMoney", StartMoney);
    f.Field("StartScannerValue", StartScannerValue);
    f.Field("BullyMoney", BullyMoney);
    f.Field("SessionTime", SessionTime);
    f.Field("DaysSession", DaysSession);
    f.Field("StartTreats", StartTreats);
    f.Field("ChanceTreat", ChanceTreat);
    f.Field("MaxErrorTreat", MaxErrorTreat);
    // The sprites are plain strings; Picture marks them as picture references.
    f.Picture("CharacterSprite", CharacterSprite);
    f.Picture("GopniksSprite", GopniksSprite);
    f.Records("GopniksMonologues", GopniksMonologues);
    f.Records("CandyMonologues", CandyMonologues);
    f.Records("GuestMonologues", GuestMonologues);
    f.Clips("DefaultMonologue", DefaultMonologue);
    f.Field("MonologueDelay", MonologueDelay);
    f.Record("DefaultEnding", DefaultEnding);
}
