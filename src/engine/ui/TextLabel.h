#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Vector.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// UTF-8 text drawn inside its object's rect, wrapped at the rect's width when asked and shrunk
// down to its minimum size when it would not fit.
class TextLabel : public Component {
  public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) {
        if (text != _text) {
            _text = std::move(text);
            ++_revision;
        }
    }
    // Shows the first `length` bytes of `text` in a buffer sized for all of it, so that typing
    // a text out letter by letter does not allocate at every letter.
    void SetTextPrefix(std::string_view text, std::size_t length) {
        _text.reserve(text.size());
        const std::string_view shown = text.substr(0, length);
        if (shown != _text) {
            _text.assign(shown.data(), shown.size());
            ++_revision;
        }
    }
    // Changes whenever something that shows on screen changes, so renderers can cache.
    std::uint64_t Revision() const { return _revision; }
    // Where laid-out text of `textSize` starts in a box at `boxTopLeft` of `boxSize`, as the
    // alignment says.
    Vector2 AlignedTopLeft(Vector2 boxTopLeft, Vector2 boxSize, Vector2 textSize) const {
        const Vector2 room{boxSize.x - textSize.x, boxSize.y - textSize.y};
        if (horizontal == HorizontalAlign::Center) {
            boxTopLeft.x += room.x * 0.5f;
        } else if (horizontal == HorizontalAlign::Right) {
            boxTopLeft.x += room.x;
        }
        if (vertical == VerticalAlign::Middle) {
            boxTopLeft.y += room.y * 0.5f;
        } else if (vertical == VerticalAlign::Bottom) {
            boxTopLeft.y += room.y;
        }
        return boxTopLeft;
    }

    // The fit rule the label is laid out by (engine/ui/TextFit.h).
    TextFit::Rule FitRule() const { return {fontSize, minFontSize, wrap, bold}; }

    float fontSize = 48.0f;
    // The smallest size the text may shrink to so that it fits its rect; 0 keeps `fontSize`.
    float minFontSize = 0.0f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool raycastTarget = false;

  private:
    std::string _text;
    std::uint64_t _revision = 0;
};

}  // namespace engine
