#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "save/TreatType.h"
// A list of references needs its type whole (clang builds the list's members where it is declared).
#include "hud/TreatButtonMB.h"

// The treat plate: one treat stack per kind of treat, through which every part of the night
// finds the stack of a kind.
class TreatsPlateMB : public engine::Component {
  public:
    engine::RefList<TreatButtonMB> Buttons;

    // The first stack of this kind, or null.
    TreatButtonMB* Stack(TreatType type) const;

    void Describe(engine::FieldVisitor& fields) override;
};
