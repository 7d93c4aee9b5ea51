#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Vector.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// UTF-8 text drawn inside its object's rect, wrapped at the rect's width when asked.
class TextLabel : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) {
        if (text != _text) {
            _text = std::move(text);
            ++_revision;
        }
    }
    // Changes whenever something that shows on screen changes, so renderers can cache.
    std::uint64_t Revision() const { return _revision; }

    float fontSize = 48.0f;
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
