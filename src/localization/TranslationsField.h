#pragma once

#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "localization/Translation.h"

// A text list of a content record, [{"language": "en", "text": "Hi"}, ...], as a field of the
// record's declaration; when checking, a list that lacks a selectable language is a warning.
class TranslationsField final : public engine::ValueSlot {
  public:
    // What an empty list means: text missing in every language, or no text at all (an ending
    // without words of its own).
    enum class Empty { LacksAll, IsNone };

    explicit TranslationsField(std::vector<Translation>& list, Empty empty = Empty::LacksAll);

    void Read(const engine::FieldSource& source) override;
    engine::Json Write() const override;

  private:
    std::vector<Translation>& _list;
    Empty _empty;
};
