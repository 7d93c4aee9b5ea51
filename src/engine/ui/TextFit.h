#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Vector.h"

namespace engine {

class TextMeasure;

// The fit rule of a text label: the largest font size from the label's size down to its authored
// minimum at which the text lies inside its box, broken into lines at spaces where the box is
// narrower than a line and wrapping is allowed (at newlines only where it is not). A text that
// does not fit even at the minimum is laid out at the minimum and said not to fit.
class TextFit {
  public:
    struct Rule {
        float size = 48.0f;
        float minSize = 0.0f;  // 0, or anything above `size`: the text keeps its size
        bool wrap = true;
        bool bold = false;
    };
    struct Laid {
        float size = 0.0f;
        std::string lines;  // the text with a newline wherever a line ends
        Vector2 extent;     // the widest line, and the height of all lines
        bool fits = true;
    };

    // How much a line may pass its box before it counts as not fitting (rounding of the font).
    static constexpr float Slack = 0.5f;

    static Laid Lay(std::string_view text, const Rule& rule, Vector2 box,
                    const TextMeasure& measure);
    // The text broken into lines no wider than `width` where spaces allow (0: at newlines only).
    static std::string Break(std::string_view text, float size, bool bold, float width,
                             const TextMeasure& measure, Vector2& extent);
};

}  // namespace engine
