#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text cut into the steps a typing effect shows: one UTF-8 code point at a time, with rich-text
// tags such as <b> or <color=#ff0000> written whole, never half.
class TypingText {
  public:
    explicit TypingText(std::string text);

    // Visible letters (code points outside tags).
    std::size_t Letters() const { return _ends.size() - 1; }
    // The text showing the first `letters` letters, and the tags that follow the last of them.
    std::string_view Prefix(std::size_t letters) const;
    const std::string& Full() const { return _text; }

  private:
    // Length in bytes of the tag starting at `at`, or 0 when the '<' there is a plain letter.
    std::size_t TagLength(std::size_t at) const;
    // Length in bytes of the code point starting at `at`; a broken sequence counts one byte.
    std::size_t CodePointLength(std::size_t at) const;

    std::string _text;
    std::vector<std::size_t> _ends;  // _ends[k]: bytes that show k letters; _ends[0] == 0
};

}  // namespace engine
