/*
 * Asks the page how wide a line of text is, answering 0 itself for an empty line.
 */
#include "engine/platform/web/WebTextMeasure.h"

#include <string>

extern "C" {
// WebRenderer.js
double pd_text_width(const char* text, double size, int bold);
}

namespace engine {

float WebTextMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    if (line.empty()) {
        return 0.0f;
    }
    // A string_view need not end in a zero; the copy does.
    const std::string text(line);
    return static_cast<float>(pd_text_width(text.c_str(), size, bold ? 1 : 0));
}

}  // namespace engine
