#include "engine/platform/sdl/SdlTextMeasure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/io/Log.h"

namespace {

using engine::SdlTextMeasure;

// How many times the process has `fileName` mapped (one line of the map per mapped piece).
int Mappings(const std::string& fileName) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() > fileName.size() && line.compare(line.size() - fileName.size() - 1,
                                                          std::string::npos, "/" + fileName) == 0) {
            ++count;
        }
    }
    return count;
}

// The start-up check's fonts and the drawer's (laying out and drawing) are open at once: each font
// file is in memory once, for as long as a font opened from it is open, and not read again piece by
// piece.
TEST(SdlTextMeasure, OpenFontsShareOneCopyOfEachFontFile) {
    engine::Log log;
    log.SetEchoToStderr(false);
    {
        SdlTextMeasure check;
        ASSERT_TRUE(check.Open(log));
        auto drawer = std::make_unique<SdlTextMeasure>();
        ASSERT_TRUE(drawer->Open(log));

        EXPECT_EQ(Mappings("DejaVuSans.ttf"), 1);
        EXPECT_EQ(Mappings("DejaVuSans-Bold.ttf"), 1);
        drawer.reset();
        EXPECT_EQ(Mappings("DejaVuSans.ttf"), 1);  // the other one still reads it
        EXPECT_GT(check.LineWidth("Party Door", 40.0f, false), 0.0f);
    }
    EXPECT_EQ(Mappings("DejaVuSans.ttf"), 0);
    EXPECT_EQ(Mappings("DejaVuSans-Bold.ttf"), 0);
}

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
