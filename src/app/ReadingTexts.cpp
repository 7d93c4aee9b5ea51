/*
 * Scales a list of labels to the player's chosen text size. Awake records the authored sizes, then
 * Apply runs once and again on each Access change. _authored runs parallel to Texts by index, so
 * Texts must not grow after Awake.
 */
#include "app/ReadingTexts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "save/Access.h"

void ReadingTexts::Describe(engine::FieldVisitor& fields) {
    fields.Field("Texts", Texts);
}

void ReadingTexts::DescribeState(engine::Json& state) const {
    state["textSize"] = Access::TextSize();
    engine::Json sizes = engine::Json::array();
    for (const auto& text : Texts) {
        // A missing label is written as 0, which keeps the positions in step with Texts.
        sizes.push_back(text ? text->fontSize : 0.0f);
    }
    state["sizes"] = sizes;
}

void ReadingTexts::Awake() {
    // Recorded before the first Apply, which overwrites both sizes on the labels; scaling from the
    // labels themselves would compound with every change.
    _authored.resize(Texts.size());
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (const engine::TextLabel* label = Texts[i].Get()) {
            _authored[i] = {label->fontSize, label->minFontSize};
        }
    }
    Listen(Access::Changed(), [this] { Apply(); });
    Apply();
}

void ReadingTexts::Apply() {
    const float scale = Access::TextScale();
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        engine::TextLabel* label = Texts[i].Get();
        if (label == nullptr) {
            continue;
        }
        const Authored& authored = _authored[i];
        // With an authored size of 30 and a scale of 1.25, 37.5 becomes 37.
        label->fontSize = std::floor(authored.size * scale);
        // Back down to the authored size when the larger one does not fit, or to the authored
        // minimum when the text already shrank before.
        const bool shrinks = authored.minSize > 0.0f && authored.minSize < authored.size;
        label->minFontSize = shrinks ? authored.minSize : authored.size;
    }
}
