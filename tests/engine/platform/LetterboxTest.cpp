#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Letterbox;
using engine::Vector2;

struct Fit {
    int windowWidth, windowHeight;
    float scale;
    int x, y, width, height;
};

TEST(Letterbox, FitsTheCanvasCentredWithBars) {
    const Fit cases[] = {
        {540, 960, 0.5f, 0, 0, 540, 960},          // the default window: no bars
        {600, 960, 0.5f, 30, 0, 540, 960},         // wider: bars left and right
        {540, 1200, 0.5f, 0, 120, 540, 960},       // taller: bars above and below
        {1920, 1080, 0.5625f, 656, 0, 608, 1080},  // landscape full screen
        {1080, 1920, 1.0f, 0, 0, 1080, 1920},
    };
    for (const Fit& c : cases) {
        const Letterbox box(c.windowWidth, c.windowHeight);

        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_EQ(box.X(), c.x);
        EXPECT_EQ(box.Y(), c.y);
        EXPECT_EQ(box.Width(), c.width);
        EXPECT_EQ(box.Height(), c.height);
    }
}

TEST(Letterbox, MapsWindowPointsToTheCanvasAndBack) {
    const Letterbox box(600, 960);  // half scale, 30-pixel bars left and right

    const Vector2 topLeft = box.ToCanvas({30.0f, 0.0f});
    const Vector2 bottomRight = box.ToCanvas({570.0f, 960.0f});
    const Vector2 inBar = box.ToCanvas({10.0f, 480.0f});
    const Vector2 window = box.ToWindow({540.0f, 960.0f});

    EXPECT_EQ(topLeft, Vector2(0.0f, 0.0f));
    EXPECT_EQ(bottomRight, Vector2(1080.0f, 1920.0f));
    EXPECT_LT(inBar.x, 0.0f);  // a point in a bar is off the canvas, so it touches nothing
    EXPECT_EQ(window, Vector2(300.0f, 480.0f));
}

TEST(Letterbox, DegenerateWindowStaysFinite) {
    const Letterbox box(0, 0);

    const Vector2 p = box.ToCanvas({0.0f, 0.0f});

    EXPECT_GT(box.Scale(), 0.0f);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

// The screen around the canvas in canvas units: what the bars show, and the safe area that the
// window's insets (in window pixels) leave of it.
TEST(Letterbox, GivesTheScreenAroundTheCanvas) {
    const engine::ScreenArea tall = Letterbox(540, 1200).Screen({0.0f, 40.0f, 0.0f, 20.0f});
    const engine::ScreenArea wide = Letterbox(600, 960).Screen();

    EXPECT_FLOAT_EQ(tall.Beyond(engine::Side::Top), 240.0f);
    EXPECT_FLOAT_EQ(tall.Beyond(engine::Side::Bottom), 240.0f);
    EXPECT_FLOAT_EQ(tall.SafeBeyond(engine::Side::Top), 160.0f);
    EXPECT_FLOAT_EQ(tall.SafeBeyond(engine::Side::Bottom), 200.0f);
    EXPECT_FLOAT_EQ(tall.Beyond(engine::Side::Left), 0.0f);
    EXPECT_FLOAT_EQ(wide.Beyond(engine::Side::Left), 60.0f);
    EXPECT_FLOAT_EQ(wide.Beyond(engine::Side::Right), 60.0f);
    EXPECT_TRUE(Letterbox(540, 960).Screen().IsCanvas());
}
