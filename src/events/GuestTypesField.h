#pragma once

#include <vector>

#include "core/GuestCFG.h"
#include "engine/scene/FieldVisitor.h"

// A list of guest kinds as a field of a component, ["Bloger", "Meme"] (a kind's number, 0 to 5,
// also works); an unknown kind is a problem.
class GuestTypesField final : public engine::ValueSlot {
  public:
    explicit GuestTypesField(std::vector<GuestCFG::Types>& list);

    void Read(const engine::FieldSource& source) override;
    engine::Json Write() const override;

  private:
    std::vector<GuestCFG::Types>& _list;
};
