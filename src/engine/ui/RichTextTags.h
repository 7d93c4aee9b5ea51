#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Vector.h"

namespace engine {

// Removes the simple rich-text tags that content writes into labels (<b>, </b>,
// <color=#rrggbb>, </color>) so the text can be drawn plainly. Styling applies to the whole
// text: the first colour tag colours all of it, and bold holds when <b> encloses all of it.
class RichTextTags {
  public:
    struct Plain {
        std::string text;
        bool bold = false;
        std::optional<Color> color;
    };

    static Plain Strip(std::string_view marked);

  private:
    static std::optional<Color> ParseColor(std::string_view hex);
};

}  // namespace engine
