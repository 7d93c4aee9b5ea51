#include "engine/platform/sdl/WindowSize.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    int usableWidth, usableHeight, displayHeight;
    int width, height;
};

TEST(WindowSize, TheFirstWindowFitsTheScreenAt9By16) {
    const Screen screens[] = {
        {1920, 1040, 1080, 540, 960},   // a full-HD desktop with a panel: the default
        {1366, 740, 768, 394, 700},     // a small laptop: fits under its title bar
        {2560, 1400, 1440, 540, 960},   // taller than 1080: two thirds of 1440
        {3840, 2100, 2160, 810, 1440},  // 4K: two thirds of its height
        {1200, 1880, 1920, 720, 1280},  // a portrait monitor
        {500, 400, 400, 388, 690},      // smaller than the minimum: the minimum
        {600, 1040, 1080, 540, 960},    // narrow but tall enough
        {400, 1040, 1080, 400, 711},    // a narrow area bounds the height by its width
    };
    for (const Screen& s : screens) {
        int width = 0, height = 0;

        engine::WindowSize::Initial(s.usableWidth, s.usableHeight, s.displayHeight, width, height);

        EXPECT_EQ(width, s.width) << s.usableWidth << "x" << s.usableHeight;
        EXPECT_EQ(height, s.height) << s.usableWidth << "x" << s.usableHeight;
    }
}

// The smallest window still shows the smallest reading text at 14 pixels or more.
TEST(WindowSize, TheMinimumKeepsReadingTextsReadable) {
    using engine::WindowSize;
    EXPECT_GE(WindowSize::MinimumWidth * WindowSize::ReadingTextOnCanvas,
              WindowSize::ReadingTextOnScreen * WindowSize::CanvasWidth);
    EXPECT_EQ(WindowSize::MinimumWidth, 388);
    EXPECT_EQ(WindowSize::MinimumHeight, 690);
}

}  // namespace
