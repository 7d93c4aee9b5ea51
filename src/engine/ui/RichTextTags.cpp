/*
 * Turns marked-up label text into plain text plus one style for the whole of it. A single pass
 * copies ordinary characters, drops the tags it recognises and notes where the bold tags stood.
 * ParseColor both decides whether a colour tag is well formed and yields its value; a malformed
 * one stays in the text.
 */
#include "engine/ui/RichTextTags.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> RichTextTags::ParseColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The length check leaves only even lengths, so hex[i + 1] stays in range; six digits leave
    // alpha at 1.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // In "ff8000" the second pair gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

RichTextTags::Plain RichTextTags::Strip(std::string_view marked) {
    Plain plain;
    plain.text.reserve(marked.size());
    bool boldOpenAtStart = false;
    bool boldClosedAtEnd = false;
    bool boldElsewhere = false;
    std::size_t i = 0;
    while (i < marked.size()) {
        if (marked[i] != '<') {
            plain.text.push_back(marked[i++]);
            continue;
        }
        const std::size_t close = marked.find('>', i);
        if (close == std::string_view::npos) {
            plain.text.append(marked.substr(i));
            break;
        }
        const std::string_view tag = marked.substr(i + 1, close - i - 1);
        const bool atEnd = close + 1 == marked.size();
        if (tag == "b") {
            (plain.text.empty() ? boldOpenAtStart : boldElsewhere) = true;
        } else if (tag == "/b") {
            (atEnd ? boldClosedAtEnd : boldElsewhere) = true;
        } else if (tag.substr(0, 7) == "color=#" && ParseColor(tag.substr(7))) {
            if (!plain.color) {
                plain.color = ParseColor(tag.substr(7));
            }
        } else if (tag != "/color") {
            // Not one of ours: it is text, such as "<3".
            plain.text.push_back('<');
            // Only the '<' is consumed, so a tag further on is still found: "<3 <b>" keeps "<3 "
            // and drops "<b>".
            ++i;
            continue;
        }
        i = close + 1;
    }
    // "<b>Hi</b>!" is not bold: its closing tag is not at the end and sets boldElsewhere.
    plain.bold = boldOpenAtStart && boldClosedAtEnd && !boldElsewhere && !plain.text.empty();
    return plain;
}

}  // namespace engine
