/*
 * Splits the text once, in the constructor, into a table of byte offsets, so that Prefix is a
 * lookup giving a view of the stored string. A tag extends the current step and a code point opens
 * a new one. Either moves ahead at least one byte, so broken input cannot stall the loop.
 */
#include "engine/tween/TypingText.h"

#include <algorithm>

namespace engine {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

}  // namespace

TypingText::TypingText(std::string text) : _text(std::move(text)) {
    // The entry for zero letters keeps Letters() from underflowing on an empty text.
    _ends.push_back(0);
    std::size_t at = 0;
    while (at < _text.size()) {
        if (const std::size_t tag = TagLength(at); tag > 0) {
            at += tag;
            // Tags are invisible: they join the letter before them (or wait for the first letter).
            if (_ends.size() > 1) {
                // A letter, a 3-byte tag and another letter give the offsets 0, 4, 5.
                _ends.back() = at;
            }
            continue;
        }
        at += CodePointLength(at);
        _ends.push_back(at);
    }
}

std::string_view TypingText::Prefix(std::size_t letters) const {
    // Counts past the end give the whole text, and the view lasts only as long as this object's
    // string.
    return std::string_view(_text).substr(0, _ends[std::min(letters, Letters())]);
}

std::size_t TypingText::TagLength(std::size_t at) const {
    // <name>, </name> or <name=value>: a name of ASCII letters, a value without '<', '>' or a
    // line break.
    if (_text[at] != '<') {
        return 0;
    }
    std::size_t i = at + 1;
    if (i < _text.size() && _text[i] == '/') {
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < _text.size() && IsAsciiLetter(_text[i])) {
        ++i;
    }
    if (i == nameStart) {
        return 0;
    }
    if (i < _text.size() && _text[i] == '=') {
        ++i;
        // Stopping at '<' keeps an unclosed tag from swallowing the next one.
        while (i < _text.size() && _text[i] != '>' && _text[i] != '<' && _text[i] != '\n') {
            ++i;
        }
    }
    return i < _text.size() && _text[i] == '>' ? i + 1 - at : 0;
}

std::size_t TypingText::CodePointLength(std::size_t at) const {
    const auto lead = static_cast<unsigned char>(_text[at]);
    std::size_t length = 1;
    // Bytes that cannot lead a UTF-8 sequence, such as 0xC0 or a stray continuation, keep length
    // 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (at + length > _text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(_text[at + i]))) {
            return 1;
        }
    }
    return length;
}

}  // namespace engine
