#pragma once

#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "localization/TranslationAudio.h"

// A voice list of a content record, [{"language": "en", "audio": "voice/en/hi.ogg"}, ...], as a
// field of the record's declaration. A real load loads each clip; a check only looks the files
// up. An empty list is no voice; a list with entries that lacks a selectable language is a
// warning.
class VoicesField final : public engine::ValueSlot {
  public:
    explicit VoicesField(std::vector<TranslationAudio>& list);

    void Read(const engine::FieldSource& source) override;
    engine::Json Write() const override;

  private:
    std::vector<TranslationAudio>& _list;
};
