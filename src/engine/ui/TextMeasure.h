#pragma once

#include <string_view>

namespace engine {

// How wide a line of text is and how tall its lines are in a font, as the platform draws them;
// sizes and widths in the same units (canvas pixels).
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // The width of `line` (no newline in it) at font size `size`.
    virtual float LineWidth(std::string_view line, float size, bool bold) const = 0;
    // The height of one line at font size `size`.
    virtual float LineHeight(float size, bool bold) const = 0;
};

}  // namespace engine
