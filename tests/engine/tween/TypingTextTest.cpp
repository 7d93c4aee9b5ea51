/*
 * Walks a table of strings from zero letters to the full count and compares the collected prefixes
 * with a list, so that a reveal splitting a UTF-8 letter or a markup tag shows up as a wrong step.
 */
#include "engine/tween/TypingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TypingText;

struct TypingCase {
    std::string text;
    std::vector<std::string> steps;  // what shows after 0, 1, 2, ... letters
};

TEST(TypingText, StepsAreWholeLettersAndWholeTags) {
    const TypingCase cases[] = {
        {"Hi", {"", "H", "Hi"}},
        {"Мир!", {"", "М", "Ми", "Мир", "Мир!"}},
        {"a€😀", {"", "a", "a€", "a€😀"}},
        {"<b>Да</b> и", {"", "<b>Д", "<b>Да</b>", "<b>Да</b> ", "<b>Да</b> и"}},
        {"<color=#ff0000>Я</color>", {"", "<color=#ff0000>Я</color>"}},
        {"1 < 2>", {"", "1", "1 ", "1 <", "1 < ", "1 < 2", "1 < 2>"}},
        {"<3", {"", "<", "<3"}},
        {"\xD0 z", {"", "\xD0", "\xD0 ", "\xD0 z"}},  // a broken sequence counts one byte
        {"", {""}},
    };
    for (const auto& c : cases) {
        const TypingText typing(c.text);

        std::vector<std::string> steps;
        // The bound is inclusive: "Hi" has two letters and gives three prefixes, and the empty
        // text still gives one.
        for (std::size_t i = 0; i <= typing.Letters(); ++i) {
            steps.emplace_back(typing.Prefix(i));
        }

        EXPECT_EQ(steps, c.steps) << c.text;
        // A count past the end yields the whole text, closing tags included.
        EXPECT_EQ(typing.Prefix(typing.Letters() + 5), c.steps.back()) << c.text;
    }
}

}  // namespace
