/*
 * Feeds marked-up strings to RichTextTags::Strip and checks the bare text and the one style
 * reported for the whole of it. Bold around a part of the text is dropped, and markup that is not
 * a valid tag stays in as text.
 */
#include "engine/ui/RichTextTags.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RichTextTags;

// The color field is read only when hasColor is set.
struct Case {
    const char* marked;
    const char* text;
    bool bold;
    bool hasColor;
    Color color;
};

TEST(RichTextTags, StripsTagsAndKeepsWholeTextStyle) {
    // Two hex digits make a channel: 80 is 128, hence 128 / 255. Without a fourth pair alpha is 1.
    const Case cases[] = {
        {"plain", "plain", false, false, {}},
        {"<b>Гости</b>", "Гости", true, false, {}},
        {"a <b>bold</b> word", "a bold word", false, false, {}},  // partial bold: drawn plain
        {"<color=#ff8000>Kapı</color> açık",
         "Kapı açık",
         false,
         true,
         {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"<color=#00FF0080>x</color>", "x", false, true, {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}},
        {"<color=#zzzzzz>x", "<color=#zzzzzz>x", false, false, {}},  // not a colour: text
        {"I <3 you", "I <3 you", false, false, {}},
        {"open <b", "open <b", false, false, {}},
        {"<b></b>", "", false, false, {}},
    };
    for (const Case& c : cases) {
        const RichTextTags::Plain plain = RichTextTags::Strip(c.marked);

        SCOPED_TRACE(c.marked);
        EXPECT_EQ(plain.text, c.text);
        EXPECT_EQ(plain.bold, c.bold);
        // ASSERT ends the test on a mismatch, before the checks below would dereference an empty
        // colour.
        ASSERT_EQ(plain.color.has_value(), c.hasColor);
        if (c.hasColor) {
            EXPECT_FLOAT_EQ(plain.color->r, c.color.r);
            EXPECT_FLOAT_EQ(plain.color->g, c.color.g);
            EXPECT_FLOAT_EQ(plain.color->b, c.color.b);
            EXPECT_FLOAT_EQ(plain.color->a, c.color.a);
        }
    }
}

}  // namespace
