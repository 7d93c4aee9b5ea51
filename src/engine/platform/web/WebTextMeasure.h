#pragma once

#include <string_view>

#include "engine/ui/TextMeasure.h"

namespace engine {

// Measures texts in the page's canvas, with the font the page draws them in.
class WebTextMeasure : public TextMeasure {
  public:
    float LineWidth(std::string_view line, float size, bool bold) const override;
    // DejaVu Sans: ascent 0.928 and descent 0.236 of the size, no gap between lines.
    float LineHeight(float size, bool /*bold*/) const override { return size * 1.164f; }
};

}  // namespace engine
