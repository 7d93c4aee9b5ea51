/*
 * Lays out short texts in boxes and checks the size chosen, the line breaks and whether the result
 * fits. CountingMeasure replaces real font metrics with simple arithmetic, so each expected size
 * can be worked out by hand.
 */
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextMeasure.h"

namespace {

using engine::TextFit;
using engine::Vector2;

// Every letter half the size wide, lines as tall as the size: widths are easy to count.
class CountingMeasure : public engine::TextMeasure {
  public:
    float LineWidth(std::string_view line, float size, bool /*bold*/) const override {
        // Counts bytes, so the cases keep to ASCII. Four letters at size 40 are 4 * 40 * 0.5 = 80
        // wide.
        return static_cast<float>(line.size()) * size * 0.5f;
    }
    float LineHeight(float size, bool /*bold*/) const override { return size; }
};

TEST(TextFit, TakesTheLargestSizeThatFitsThenWrapsWhereAllowed) {
    struct Case {
        const char* name;
        const char* text;
        TextFit::Rule rule;
        Vector2 box;
        float size;
        const char* lines;
        bool fits;
    };
    // On one line eight letters fit a width of 100 at size 25, as 8 * 25 * 0.5 = 100. Wrapped at
    // size 20, "ab cd" takes 50 of 60 where the full text would take 80. Two lines in a height of
    // 35 allow 17.5 each, and the expected size is the whole number below, 17. At the minimum of
    // 18 the eight-letter word still needs 72 of 60, so fits is false.
    const Case cases[] = {
        {"fits as authored", "abcd", {40, 20, false, false}, {100, 50}, 40, "abcd", true},
        {"shrinks on one line",
         "abcdefgh",
         {40, 20, false, false},
         {100, 50},
         25,
         "abcdefgh",
         true},
        {"not below the minimum",
         "abcdefghijkl",
         {40, 20, false, false},
         {100, 50},
         20,
         "abcdefghijkl",
         false},
        {"no minimum keeps the size",
         "abcdefgh",
         {40, 0, false, false},
         {100, 50},
         40,
         "abcdefgh",
         false},
        {"wraps at the authored size first",
         "ab cd ef",
         {20, 10, true, false},
         {60, 100},
         20,
         "ab cd\nef",
         true},
        {"shrinks when the lines are too tall",
         "ab cd ef",
         {20, 10, true, false},
         {60, 35},
         17,
         "ab cd\nef",
         true},
        {"a word wider than the box",
         "abcdefgh ab",
         {20, 18, true, false},
         {60, 100},
         18,
         "abcdefgh\nab",
         false},
        {"newlines stay where they are",
         "ab\ncd",
         {20, 0, false, false},
         {100, 40},
         20,
         "ab\ncd",
         true},
    };
    const CountingMeasure measure;
    for (const Case& c : cases) {
        const TextFit::Laid laid = TextFit::Lay(c.text, c.rule, c.box, measure);

        EXPECT_EQ(laid.size, c.size) << c.name;
        EXPECT_EQ(laid.lines, c.lines) << c.name;
        EXPECT_EQ(laid.fits, c.fits) << c.name;
    }
}

}  // namespace
