#pragma once

#include "core/TreatType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class TreatButtonMB;

// The treat plate: one treat stack per kind of treat, through which every part of the night
// finds the stack of a kind.
class TreatsPlateMB : public engine::Component {
  public:
    engine::RefList<TreatButtonMB> Buttons;

    // The first stack of this kind, or null.
    TreatButtonMB* Stack(TreatType type) const;

    void Describe(engine::FieldVisitor& fields) override;
};
