#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlLibraries.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Vector2;

// A quarter of the 1080 by 1920 canvas in each direction, so the letterbox scale is 0.25 and there
// are no bars.
constexpr int Width = 270;
constexpr int Height = 480;

// A software renderer over a surface of its own, as a window's pixels stay between frames.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<engine::SdlRenderer>(renderer);
    }
    ~Target() {
        // Teardown runs against the order of creation: the drawer uses the renderer, which draws
        // into the surface. Without this reset the member would be destroyed after the
        // destructor's body, when the renderer is already gone.
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlRenderer> drawer;
};

// An engine over the test pictures with a plain backdrop over the whole canvas, and objects
// placed on it.
class PartialRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(libraries.Start(error)) << error;
        place("Back", {540, 960}, {1080, 1920}).AddComponent<engine::ImageView>().color = {
            0.2f, 0.1f, 0.4f, 1};
    }
    engine::SceneObject& place(const char* name, Vector2 centre, Vector2 size) {
        engine::SceneObject& object = e.Scenes().Persistent().CreateObject(name);
        object.GetRect().anchor = {0.0f, 0.0f};
        object.GetRect().anchoredPosition = centre;
        object.GetRect().size = size;
        return object;
    }

    engine::SdlLibraries libraries;
    engine::Engine e{QuietOptions(PARTYDOOR_SOURCE_DIR "/tests/fixtures/sdl")};
};

// After a whole frame, a frame in which one small thing moved and a text changed draws only
// around them, and leaves the same pixels as a whole frame would.
TEST_F(PartialRedraw, DrawsOnlyWhatChangedAndLeavesTheSamePixels) {
    engine::SceneObject& square = place("Square", {200, 300}, {100, 100});
    square.AddComponent<engine::ImageView>().color = {1, 0.8f, 0.2f, 1};
    engine::TextLabel& label =
        place("Label", {540, 1700}, {800, 120}).AddComponent<engine::TextLabel>();
    label.SetText("Night 1");
    label.color = {1, 1, 1, 1};
    Target partial;
    partial.drawer->AllowPartialRedraws(true);
    engine::DrawList list;
    const engine::Letterbox box(Width, Height);
    list.Collect(e.Scenes().DrawOrder());
    partial.drawer->Draw(list, box, e.Content(), e.Logger(), true);

    square.GetRect().anchoredPosition = {260, 330};
    label.SetText("Night 2");
    list.Collect(e.Scenes().DrawOrder());
    partial.drawer->Draw(list, box, e.Content(), e.Logger(), false);
    Target whole;
    whole.drawer->Draw(list, box, e.Content(), e.Logger(), true);

    EXPECT_GT(partial.drawer->LastDrawnArea(), 0);
    EXPECT_LT(partial.drawer->LastDrawnArea(), Width * Height / 4);
    ASSERT_EQ(partial.surface->pitch, whole.surface->pitch);
    EXPECT_EQ(std::memcmp(partial.surface->pixels, whole.surface->pixels,
                          static_cast<std::size_t>(partial.surface->pitch) * Height),
              0);
}

// A decoration with nothing to show (the plain room's) may swing without end: no frame draws it,
// and a frame in which nothing else changed draws nothing at all and says so.
TEST_F(PartialRedraw, APictureThatShowsNothingIsNeverDrawn) {
    // A clear colour that catches taps, and a picture with nothing in it.
    engine::SceneObject& swinging = place("Swinging", {540, 500}, {400, 800});
    swinging.AddComponent<engine::ImageView>().color = {1, 1, 1, 0};
    engine::SceneObject& view = swinging.CreateChild("View");
    view.GetRect().size = {400, 800};
    view.AddComponent<engine::ImageView>().picture = "pictures/clear.svg";
    engine::SceneObject& square = place("Square", {200, 1500}, {100, 100});
    square.AddComponent<engine::ImageView>().color = {1, 0.8f, 0.2f, 1};
    const engine::Letterbox box(Width, Height);
    engine::DrawList list;
    const auto draw = [&](Target& target, bool whole) {
        list.Collect(e.Scenes().DrawOrder());
        return target.drawer->Draw(list, box, e.Content(), e.Logger(), whole);
    };
    for (const bool partial : {true, false}) {
        Target target;
        target.drawer->AllowPartialRedraws(partial);
        swinging.GetRect().eulerAngles = {0, 0, 0};
        square.GetRect().anchoredPosition = {200, 1500};
        EXPECT_TRUE(draw(target, true));

        swinging.GetRect().eulerAngles = {0, 0, 20};
        const bool swung = draw(target, false);
        const long long swungArea = target.drawer->LastDrawnArea();
        swinging.GetRect().eulerAngles = {0, 0, -20};
        square.GetRect().anchoredPosition = {260, 1500};
        const bool moved = draw(target, false);

        EXPECT_FALSE(swung) << "partial " << partial;
        EXPECT_EQ(swungArea, 0) << "partial " << partial;
        EXPECT_TRUE(moved) << "partial " << partial;
        if (partial) {
            // Around the square only, nowhere near the decoration.
            EXPECT_LT(target.drawer->LastDrawnArea(), Width * Height / 20);
        }
    }
}

}  // namespace
