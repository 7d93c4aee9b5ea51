/*
 * Draws small scenes into an offscreen canvas, saves them as a PNG, loads that back and judges the
 * renderer by its pixels. A test places objects, calls Save, and only then reads colours with At
 * or AtCanvas, or the extent of bright text with InkBox; all of these look at the last saved shot.
 * Positions are in canvas units except those given to At: the canvas shows at half scale after a
 * 30-pixel bar, so canvas (250, 200) is window pixel (155, 100). Log lines and the text cache's
 * counters show work that pixels can't.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Engine;
using engine::Letterbox;
using engine::OffscreenCanvas;
using engine::SceneObject;
using engine::SdlRenderer;
using engine::Vector2;

// A 600x960 offscreen window (30-pixel bars at half scale) over the fixture content pack,
// saving into a file of its own and reading pixels back from it.
class SdlRendererTest : public testing::Test {
  protected:
    static constexpr int Width = 600;
    static constexpr int Height = 960;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(canvas.Open(error)) << error;
        // The running test's name is part of the file name, so tests run side by side in separate
        // processes don't write over each other's picture.
        file = (std::filesystem::temp_directory_path() /
                (std::string("partydoor_") +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                   .string();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp has failed, and then there is no shot yet.
        if (shot != nullptr) {
            SDL_FreeSurface(shot);
        }
        std::filesystem::remove(file);
    }

    // With anchor and pivot both at the top left, anchoredPosition is the object's top-left corner
    // in canvas units. The returned reference lets a test change the rect afterwards, as the
    // turned picture does.
    SceneObject& Place(const char* name, Vector2 topLeft, Vector2 size) {
        SceneObject& object = engine.Scenes().Persistent().CreateObject(name);
        object.GetRect().anchor = {0.0f, 0.0f};
        object.GetRect().pivot = {0.0f, 0.0f};
        object.GetRect().anchoredPosition = topLeft;
        object.GetRect().size = size;
        return object;
    }
    void Save() {
        std::string error;
        ASSERT_TRUE(canvas.SavePng(engine, file, error)) << error;
        if (shot != nullptr) {
            SDL_FreeSurface(shot);
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // A loaded PNG can come in various pixel layouts. RGBA32 means bytes in the order red,
        // green, blue, alpha on every platform, which At counts on.
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
    }
    // Needs a shot from Save and a point inside the 600x960 window. Rows are stepped by pitch,
    // since a row may be padded beyond its 4 bytes per pixel.
    SDL_Color At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a canvas point.
    SDL_Color AtCanvas(Vector2 canvasPoint) const {
        const Vector2 w = Letterbox(Width, Height).ToWindow(canvasPoint);
        return At(static_cast<int>(w.x), static_cast<int>(w.y));
    }

    // The bounding box, in canvas pixels, of everything bright drawn; left > right when none.
    struct Ink {
        float left, top, right, bottom;
    };
    // Looks at red alone, so it finds white or yellow text but not green or blue. The bars and the
    // empty canvas have to stay at 128 or below in red, or they would count as ink.
    Ink InkBox() const {
        int left = Width, right = -1, top = Height, bottom = -1;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (At(x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const Letterbox box(Width, Height);
        const Vector2 topLeft = box.ToCanvas({float(left), float(top)});
        // The loop keeps the last bright pixel, so one is added to reach its far edge: a single
        // bright pixel at window x 330 spans 600 to 602 in canvas units, not an empty box.
        const Vector2 bottomRight = box.ToCanvas({float(right + 1), float(bottom + 1)});
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }

    int LinesMentioning(const std::string& text) {
        const auto& lines = engine.Logger().Recent();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    Engine engine{QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl")};
    OffscreenCanvas canvas{Width, Height};
    std::string file;
    // The last saved frame, owned by the fixture and null until the first Save.
    SDL_Surface* shot = nullptr;
};

// Lets each colour channel be off by 8, which absorbs rounding in blending and scaling: half-faded
// white works out at 127.5 and may come back as 127 or 128. Alpha is not compared.
void ExpectColor(SDL_Color actual, SDL_Color expected, const char* where) {
    const auto near = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 8; };
    EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) &&
                near(actual.b, expected.b))
        << where << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
        << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

TEST_F(SdlRendererTest, DrawsColoursPicturesAndBars) {
    auto& green = Place("Green", {100, 100}, {300, 200}).AddComponent<engine::ImageView>();
    green.color = {0.0f, 1.0f, 0.0f, 1.0f};
    auto& faded = Place("Faded", {500, 100}, {300, 200}).AddComponent<engine::ImageView>();
    faded.color = {1.0f, 1.0f, 1.0f, 0.5f};
    Place("Yellow", {100, 400}, {200, 200}).AddComponent<engine::ImageView>().picture =
        "pictures/yellow.png";
    Place("Missing", {500, 400}, {200, 200}).AddComponent<engine::ImageView>().picture =
        "pictures/none.svg";
    Place("Broken", {800, 400}, {200, 200}).AddComponent<engine::ImageView>().picture =
        "pictures/broken.png";
    // A 400x200 picture, red left half and blue right half, turned by a quarter around its centre.
    SceneObject& turned = Place("Turned", {540, 1000}, {400, 200});
    // With the pivot in the middle, (540, 1000) becomes the picture's centre. Turned by 90
    // degrees, its 400x200 covers x 440..640 and y 800..1200.
    turned.GetRect().pivot = {0.5f, 0.5f};
    turned.GetRect().eulerAngles = {0.0f, 0.0f, 90.0f};
    turned.AddComponent<engine::ImageView>().picture = "pictures/halves.svg";

    Save();
    Save();  // a second frame: the broken pictures are reported once, not per frame

    // The probes are given in the picture's own coordinates and sent through this matrix, so 100
    // to either side of the centre lands in the intended half whichever way a positive angle
    // turns.
    const engine::Affine world = turned.GetRect().WorldMatrix();
    ExpectColor(At(10, 480), SdlRenderer::BarColor, "left bar");
    ExpectColor(At(Width - 10, 480), SdlRenderer::BarColor, "right bar");
    ExpectColor(AtCanvas({50, 50}), SdlRenderer::CanvasColor, "empty canvas");
    ExpectColor(AtCanvas({250, 200}), {0, 255, 0, 255}, "green rect");
    ExpectColor(AtCanvas({650, 200}), {128, 128, 128, 255}, "half-faded white on black");
    ExpectColor(AtCanvas({200, 500}), {255, 255, 0, 255}, "png picture");
    ExpectColor(AtCanvas({600, 500}), SdlRenderer::MissingColor, "missing picture");
    ExpectColor(AtCanvas({900, 500}), SdlRenderer::MissingColor, "broken picture");
    ExpectColor(AtCanvas(world.Apply({-100, 0})), {255, 0, 0, 255}, "turned red half");
    ExpectColor(AtCanvas(world.Apply({100, 0})), {0, 0, 255, 255}, "turned blue half");
    // x 390 lies within 340..740, which the picture would cover unturned, but outside the 440..640
    // it covers after the turn.
    ExpectColor(AtCanvas({540 - 150, 1000}), SdlRenderer::CanvasColor, "beside the turned picture");
    EXPECT_EQ(LinesMentioning("pictures/broken.png"), 1);
    EXPECT_EQ(LinesMentioning("pictures/none.svg"), 1);
}

// A picture that reaches out to the screen's edges keeps its shape in its rect and repeats its
// outermost pixels over the bars; a plain colour covers them.
TEST_F(SdlRendererTest, PicturesExtendedToTheScreenRepeatTheirEdgesIntoTheBars) {
    // The scenes must know how far the screen reaches past the canvas before an edge can extend to
    // it: 30 window pixels at half scale are 60 canvas units on either side.
    engine.Scenes().SetScreen(Letterbox(Width, Height).Screen());
    SceneObject& halves = Place("Halves", {0, 100}, {1080, 200});
    halves.GetRect().edges.extend = {true, false, true, false};
    halves.AddComponent<engine::ImageView>().picture = "pictures/halves.svg";
    SceneObject& green = Place("Green", {0, 600}, {1080, 200});
    green.GetRect().edges.extend = {true, false, true, false};
    green.AddComponent<engine::ImageView>().color = {0.0f, 1.0f, 0.0f, 1.0f};

    Save();

    // Window row 100 is canvas y 200, inside the picture's 100..300. Rows 350 and 480 further down
    // are canvas y 700, in the green rect, and 960, where nothing is placed.
    ExpectColor(At(5, 100), {255, 0, 0, 255}, "the left bar, the picture's left column");
    ExpectColor(At(Width - 5, 100), {0, 0, 255, 255}, "the right bar, its right column");
    ExpectColor(AtCanvas({270, 200}), {255, 0, 0, 255}, "the picture's own left half");
    ExpectColor(AtCanvas({810, 200}), {0, 0, 255, 255}, "the picture's own right half");
    ExpectColor(At(5, 350), {0, 255, 0, 255}, "the colour in the left bar");
    ExpectColor(At(5, 480), SdlRenderer::BarColor, "a bar where nothing reaches");
}

TEST_F(SdlRendererTest, PreserveAspectFitsThePictureInsideItsRect) {
    // The 2:1 picture in a square: a centred band, canvas above and below.
    auto& image = Place("Halves", {100, 100}, {400, 400}).AddComponent<engine::ImageView>();
    image.picture = "pictures/halves.svg";
    image.preserveAspect = true;

    Save();

    // Fitted to 400 wide, the 2:1 picture is 200 tall and covers y 200..400, its halves meeting at
    // x 300. The probes at y 130 and 470 are inside the rect but off the band.
    ExpectColor(AtCanvas({200, 300}), {255, 0, 0, 255}, "left of the band");
    ExpectColor(AtCanvas({400, 300}), {0, 0, 255, 255}, "right of the band");
    ExpectColor(AtCanvas({200, 130}), SdlRenderer::CanvasColor, "above the band");
    ExpectColor(AtCanvas({200, 470}), SdlRenderer::CanvasColor, "below the band");
}

TEST_F(SdlRendererTest, TextIsRenderedOncePerChange) {
    SceneObject& object = Place("Label", {100, 1400}, {880, 300});
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText("Привет, гости!");
    label.fontSize = 80.0f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};

    Save();
    const Ink ink = InkBox();
    Save();
    // Renders is a running total, so it is read after each Save and before the next change.
    const int unchanged = canvas.Renderer()->Texts().Renders();
    label.color = {1.0f, 1.0f, 0.0f, 1.0f};  // tinted when drawn: no new render
    Save();
    const int recoloured = canvas.Renderer()->Texts().Renders();
    label.SetText("Kapı açık");
    Save();
    const int changed = canvas.Renderer()->Texts().Renders();
    object.SetActive(false);
    Save();

    EXPECT_LT(ink.left, ink.right);  // the Cyrillic text was drawn
    EXPECT_EQ(unchanged, 1);
    EXPECT_EQ(recoloured, 1);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(canvas.Renderer()->Texts().Cached(), 0u);  // a label that stops drawing is dropped
}

TEST_F(SdlRendererTest, TextSitsWhereItsAlignmentSays) {
    struct Case {
        engine::HorizontalAlign horizontal;
        engine::VerticalAlign vertical;
        // Where the ink's aligned edge (or its centre) belongs, in canvas pixels; the rect spans
        // x 100..980 and y 1200..1800.
        float expectedX;
        float expectedY;
    };
    const Case cases[] = {
        {engine::HorizontalAlign::Center, engine::VerticalAlign::Middle, 540, 1500},
        {engine::HorizontalAlign::Left, engine::VerticalAlign::Top, 100, 1200},
        {engine::HorizontalAlign::Right, engine::VerticalAlign::Bottom, 980, 1800},
    };
    auto& label = Place("Label", {100, 1200}, {880, 600}).AddComponent<engine::TextLabel>();
    label.SetText("Ж");
    label.fontSize = 100.0f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const Case& c : cases) {
        label.horizontal = c.horizontal;
        label.vertical = c.vertical;

        Save();

        const Ink ink = InkBox();
        // With no ink the box has its edges swapped, and their middle is x 540, so the centred
        // case would pass its x check without any text on the canvas.
        ASSERT_LT(ink.left, ink.right) << "no text drawn";
        const float inkX = c.horizontal == engine::HorizontalAlign::Center
                               ? (ink.left + ink.right) / 2
                           : c.horizontal == engine::HorizontalAlign::Left ? ink.left
                                                                           : ink.right;
        const float inkY = c.vertical == engine::VerticalAlign::Middle ? (ink.top + ink.bottom) / 2
                           : c.vertical == engine::VerticalAlign::Top  ? ink.top
                                                                       : ink.bottom;
        // Glyphs sit inside their line's height, hence the looser vertical margin.
        EXPECT_NEAR(inkX, c.expectedX, 16.0f) << int(c.horizontal);
        EXPECT_NEAR(inkY, c.expectedY, 40.0f) << int(c.vertical);
    }
}

TEST_F(SdlRendererTest, LongTextWrapsAtTheRectWidthWhenAsked) {
    auto& label = Place("Label", {340, 200}, {400, 1000}).AddComponent<engine::TextLabel>();
    label.SetText("Сегодня вечером у двери ждут новые гости");
    label.fontSize = 60.0f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.vertical = engine::VerticalAlign::Top;

    label.wrap = true;
    Save();
    const Ink wrapped = InkBox();
    label.wrap = false;
    Save();
    const Ink single = InkBox();

    // Two canvas units are one window pixel, the finest step InkBox can see at half scale.
    EXPECT_GE(wrapped.left, 340.0f - 2.0f);
    EXPECT_LE(wrapped.right, 740.0f + 2.0f);
    EXPECT_GT(wrapped.bottom - wrapped.top, 3 * 60.0f);  // several lines
    EXPECT_GT(single.right - single.left, 400.0f);       // one line, past the rect
    EXPECT_LT(single.bottom - single.top, 80.0f);
}

TEST_F(SdlRendererTest, TextTooWideForItsRectShrinksToItsMinimum) {
    auto& label = Place("Label", {340, 200}, {400, 130}).AddComponent<engine::TextLabel>();
    label.SetText("Следующая ночь");
    label.fontSize = 60.0f;
    label.bold = true;
    label.wrap = false;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};

    Save();
    const Ink spilled = InkBox();
    // The first Save ran with the default minimum, under which the text spills; a minimum below
    // fontSize lets it shrink.
    label.minFontSize = 30.0f;
    Save();
    const Ink shrunk = InkBox();

    EXPECT_GT(spilled.right - spilled.left, 400.0f);
    EXPECT_GE(shrunk.left, 340.0f - 2.0f);
    EXPECT_LE(shrunk.right, 740.0f + 2.0f);
    // Width goes roughly with font size, so a spill of 500 would drop to about 250 at size 30.
    // More than 300 shows that the shrinking stopped earlier.
    EXPECT_GT(shrunk.right - shrunk.left, 300.0f);  // as large as fits, not the minimum
}

}  // namespace
