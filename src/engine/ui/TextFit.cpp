/*
 * Breaks text into lines at one font size and searches downwards for a size at which the result
 * fits a box. Lay calls Break afresh for each size it tries, since a smaller font can change where
 * the lines end. Nothing is kept between calls, and all widths and heights come from the
 * TextMeasure passed in.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMeasure.h"

namespace engine {

std::string TextFit::Break(std::string_view text, float size, bool bold, float width,
                           const TextMeasure& measure, Vector2& extent) {
    std::string out;
    out.reserve(text.size() + 8);
    int lines = 0;
    float widest = 0.0f;
    const auto endLine = [&](std::string_view line) {
        if (lines > 0) {
            out += '\n';
        }
        out.append(line.data(), line.size());
        widest = std::max(widest, measure.LineWidth(line, size, bold));
        ++lines;
    };
    std::size_t start = 0;
    // The `<=` allows a pass at start == text.size(), so an empty text yields one empty line and
    // "a\n" yields two lines.
    while (start <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, newline - start);
        if (width <= 0.0f || measure.LineWidth(paragraph, size, bold) <= width + Slack) {
            endLine(paragraph);
        } else {
            // Word by word: a line takes the next word while it stays inside the width; a word
            // wider than the width stands on a line of its own.
            std::string line;
            std::size_t at = 0;
            while (at <= paragraph.size()) {
                const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
                const std::string_view word = paragraph.substr(at, space - at);
                // An empty line takes its word unmeasured, which also drops spaces at the start of
                // a wrapped paragraph.
                if (line.empty()) {
                    line.assign(word.data(), word.size());
                } else {
                    std::string tried = line + ' ';
                    tried.append(word.data(), word.size());
                    if (measure.LineWidth(tried, size, bold) > width + Slack) {
                        endLine(line);
                        line.assign(word.data(), word.size());
                    } else {
                        line = std::move(tried);
                    }
                }
                at = space + 1;
            }
            endLine(line);
        }
        start = newline + 1;
    }
    extent = {widest, static_cast<float>(lines) * measure.LineHeight(size, bold)};
    return out;
}

TextFit::Laid TextFit::Lay(std::string_view text, const Rule& rule, Vector2 box,
                           const TextMeasure& measure) {
    // Break reads a width of 0 as no wrapping, so a box without width is raised to 1 to keep
    // wrapping on.
    const float wrapWidth = rule.wrap ? std::max(1.0f, box.x) : 0.0f;
    const auto layAt = [&](float size) {
        Laid laid;
        laid.size = size;
        laid.lines = Break(text, size, rule.bold, wrapWidth, measure, laid.extent);
        laid.fits = laid.extent.x <= box.x + Slack && laid.extent.y <= box.y + Slack;
        return laid;
    };
    Laid laid = layAt(rule.size);
    if (laid.fits || rule.minSize <= 0.0f || rule.minSize >= rule.size) {
        return laid;
    }
    // Whole sizes below the authored one, down to the minimum.
    for (float size = std::ceil(rule.size) - 1.0f; size > rule.minSize; size -= 1.0f) {
        // From 48 with a minimum of 45 this tries 47 and 46, and the return after the loop lays
        // out at 45. A size of 47.5 starts at 47, because ceil gives 48 first.
        laid = layAt(size);
        if (laid.fits) {
            return laid;
        }
    }
    return layAt(rule.minSize);
}

}  // namespace engine
