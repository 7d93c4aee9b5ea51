#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

// A guest of its own file as a field of a component, written as the file's asset reference
// ("guests/event_star.json"). The file need not be listed in the guests' index: the content check
// reads it as it reads every listed guest, so its problems and missing translations are told too.
class GuestFileField final : public engine::ValueSlot {
  public:
    explicit GuestFileField(std::string& reference);

    void Read(const engine::FieldSource& source) override;
    engine::Json Write() const override;

  private:
    std::string& _reference;
};
