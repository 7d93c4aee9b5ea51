#include "engine/platform/sdl/SdlTextMeasure.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/io/Log.h"

namespace {

using engine::SdlTextMeasure;

constexpr const char* Line = "Party Door: Ğ ş İ ж Ä ñ";

// A line measured at one size reads the same whatever was measured before it and however many
// sizes have come and gone since, and the fonts kept open stay within their bound.
TEST(SdlTextMeasure, MeasuresEachSizeAlikeWhateverCameBefore) {
    engine::Log log;
    SdlTextMeasure fresh;
    ASSERT_TRUE(fresh.Open(log));
    std::map<std::pair<int, bool>, float> widths;
    for (int size = 8; size <= 70; ++size) {
        for (const bool bold : {false, true}) {
            SdlTextMeasure alone;  // nothing measured before this size
            ASSERT_TRUE(alone.Open(log));
            const float width = alone.LineWidth(Line, static_cast<float>(size), bold);
            EXPECT_GT(width, 0.0f);
            widths[{size, bold}] = width;
        }
    }
    // Up and down through more sizes than are kept open, bold and regular in turn.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i <= 70 - 8; ++i) {
            const int size = round == 0 ? 8 + i : 70 - i;
            for (const bool bold : {true, false}) {
                const float alone = widths[{size, bold}];
                EXPECT_EQ(fresh.LineWidth(Line, static_cast<float>(size), bold), alone)
                    << size << (bold ? " bold" : " regular");
                EXPECT_LE(fresh.OpenSizes(), SdlTextMeasure::MostSizes);
            }
        }
    }
    // A bold line is wider than a regular one, and heights grow with the size.
    EXPECT_GT(fresh.LineWidth(Line, 30.0f, true), fresh.LineWidth(Line, 30.0f, false));
    EXPECT_LT(fresh.LineHeight(20.0f, false), fresh.LineHeight(40.0f, false));
}

}  // namespace
