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

// The start-up check's fonts and the drawer's are open at once: each font file is in memory once,
// for as long as a font opened from it is open, and not read again piece by piece.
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

// A font keeps the size it was set to between measures: whatever came before, a width is the one a
// freshly opened font gives.
TEST(SdlTextMeasure, AWidthDoesNotDependOnWhatWasMeasuredBefore) {
    engine::Log log;
    log.SetEchoToStderr(false);
    struct Case {
        const char* text;
        float size;
        bool bold;
    };
    const Case cases[] = {{"Keep the door", 40.0f, false}, {"Keep the door", 18.0f, false},
                          {"Keep the door", 40.0f, true},  {"Новая игра", 26.5f, false},
                          {"Keep the door", 40.0f, false}, {"Yeni oyun", 18.0f, true}};
    SdlTextMeasure shared;
    ASSERT_TRUE(shared.Open(log));
    for (const Case& c : cases) {
        SdlTextMeasure fresh;
        ASSERT_TRUE(fresh.Open(log));
        const float expected = fresh.LineWidth(c.text, c.size, c.bold);
        EXPECT_EQ(shared.LineWidth(c.text, c.size, c.bold), expected) << c.text << " " << c.size;
        EXPECT_EQ(shared.LineHeight(c.size, c.bold), fresh.LineHeight(c.size, c.bold)) << c.size;
    }
}

}  // namespace
