#include "engine/platform/sdl/SdlTextMeasure.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"

namespace {

// A font keeps its glyphs while its size stays, so each instance remembers the size it set: a
// line measures the same whatever was measured before it, at whatever size, in either weight.
TEST(SdlTextMeasure, ALineMeasuresTheSameWhateverCameBefore) {
    struct Case {
        const char* line;
        float size;
        bool bold;
    };
    const Case cases[] = {
        {"Welcome! You keep the door", 48.0f, false},
        {"Welcome! You keep the door", 24.0f, false},
        {"Привет, гости!", 30.5f, true},
        {"Kapı açık", 48.0f, true},
        {"Welcome! You keep the door", 48.0f, true},
    };
    engine::Log log;
    engine::SdlTextMeasure shared;
    ASSERT_TRUE(shared.Open(log));
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            engine::SdlTextMeasure fresh;
            ASSERT_TRUE(fresh.Open(log));

            EXPECT_FLOAT_EQ(shared.LineWidth(c.line, c.size, c.bold),
                            fresh.LineWidth(c.line, c.size, c.bold))
                << c.line << " at " << c.size;
            EXPECT_FLOAT_EQ(shared.LineHeight(c.size, c.bold), fresh.LineHeight(c.size, c.bold))
                << c.size;
        }
    }
}

}  // namespace
