/*
 * Feeds hand-made SDL events to SdlInput::Handle and checks what comes out at the far end: button
 * clicks, focus signals and window requests. Handle gets the window's size along with each event,
 * since it has to turn a mouse position in pixels or a finger position in fractions of the window
 * into a place on the letterboxed canvas. Pointer and focus changes go on to the frame driver,
 * while fullscreen and quit come back to the caller as a Request. Clicks are counted only after an
 * engine frame has run.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/platform/FakePresenter.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Engine;
using engine::FrameDriver;
using engine::SdlInput;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not pixels: 0.1 across a
// window 540 wide is pixel 54.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<SDL_Event> MouseClick(int x, int y) {
    return {Mouse(SDL_MOUSEBUTTONDOWN, x, y), Mouse(SDL_MOUSEBUTTONUP, x, y)};
}

std::vector<SDL_Event> FingerTap(float x, float y) {
    return {Finger(SDL_FINGERDOWN, x, y), Finger(SDL_FINGERUP, x, y)};
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A button over the canvas's top-left quarter (0..540 x 0..960), counting its clicks, and the
// window's frame driver.
struct ButtonScene {
    Engine engine{QuietOptions()};
    FakePresenter presenter;
    FrameDriver driver{engine, presenter};
    int clicks = 0;

    // Anchor and pivot at the top left put the button's corner at the canvas origin. The click
    // handler keeps this, so a scene must stay where it was built.
    ButtonScene() {
        engine::SceneObject& object = engine.Scenes().Persistent().CreateObject("Button");
        object.GetRect().anchor = {0.0f, 0.0f};
        object.GetRect().pivot = {0.0f, 0.0f};
        object.GetRect().size = {540.0f, 960.0f};
        object.AddComponent<engine::ImageView>();
        object.AddComponent<engine::Button>().onClick.Subscribe([this] { ++clicks; });
    }
};

TEST(SdlInput, PressAndReleaseReachTheCanvasOnce) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        std::vector<SDL_Event> events;
        int clicks;
    };
    // The copy carries SDL's touch mouse id and lands on the finger's own spot, 0.1 x 540 = 54 and
    // 0.1 x 960 = 96, so only the id tells it from a real click on the button.
    const SDL_Event copyDown = Mouse(SDL_MOUSEBUTTONDOWN, 54, 96, SDL_TOUCH_MOUSEID);
    const SDL_Event copyUp = Mouse(SDL_MOUSEBUTTONUP, 54, 96, SDL_TOUCH_MOUSEID);
    const SDL_Event fingerDown = Finger(SDL_FINGERDOWN, 0.1f, 0.1f);
    const SDL_Event fingerUp = Finger(SDL_FINGERUP, 0.1f, 0.1f);
    const Case cases[] = {
        {"mouse inside", 540, 960, MouseClick(100, 100), 1},
        {"mouse outside", 540, 960, MouseClick(400, 100), 0},
        // 600x960: 30-pixel bars; window x 290 is canvas x 520, inside; x 20 is in the bar.
        {"letterboxed inside", 600, 960, MouseClick(290, 10), 1},
        {"letterboxed bar", 600, 960, MouseClick(20, 10), 0},
        {"finger", 540, 960, {fingerDown, fingerUp}, 1},
        // The mouse copy of a finger must not click a second time, nor on its own.
        {"finger with mouse copy",
         540,
         960,
         {fingerDown, copyDown, fingerUp, copyUp, copyDown, copyUp},
         1},
        // 1920x1080: the canvas spans window x 656..1264.
        {"finger in a wide window", 1920, 1080, FingerTap(0.36f, 0.1f), 1},
        {"finger in a wide window's bar", 1920, 1080, FingerTap(0.9f, 0.1f), 0},
        // One pointer: a second finger on the button is ignored while the first rests beside it.
        {"second finger",
         540,
         960,
         {Finger(SDL_FINGERDOWN, 0.9f, 0.1f, 1), Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
          Finger(SDL_FINGERUP, 0.1f, 0.1f, 2), Finger(SDL_FINGERUP, 0.9f, 0.1f, 1)},
         0},
    };
    for (const Case& c : cases) {
        // A new engine per case keeps a held press or a counted click from leaking into the next
        // one.
        ButtonScene scene;

        for (const SDL_Event& e : c.events) {
            SdlInput::Handle(e, scene.driver, c.windowWidth, c.windowHeight);
        }
        scene.engine.Frame(0.0f);

        EXPECT_EQ(scene.clicks, c.clicks) << c.what;
    }
}

TEST(SdlInput, FocusTransitionsAreSentOnce) {
    ButtonScene scene;
    std::vector<bool> sent;
    scene.engine.focusChanged.Subscribe([&](bool focused) { sent.push_back(focused); });

    // The driver starts out focused, so the first gain is silent. The loss sends false; the
    // background event and second loss repeat it and send nothing. The return to the foreground
    // sends true, the gain after it is silent, and the last event sends false.
    for (const SDL_Event& e :
         {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Plain(SDL_APP_WILLENTERBACKGROUND), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Plain(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Plain(SDL_APP_WILLENTERBACKGROUND)}) {
        SdlInput::Handle(e, scene.driver, 540, 960);
    }

    EXPECT_EQ(sent, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(scene.driver.Focused());
}

TEST(SdlInput, WindowRequests) {
    ButtonScene scene;
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // SDL sends further key-down events with repeat set while a key is held; acting on them would
    // flip fullscreen back and forth.
    SDL_Event heldF11 = f11;
    heldF11.key.repeat = 1;

    EXPECT_EQ(SdlInput::Handle(f11, scene.driver, 540, 960), SdlInput::Request::ToggleFullscreen);
    EXPECT_EQ(SdlInput::Handle(heldF11, scene.driver, 540, 960), SdlInput::Request::None);
    EXPECT_EQ(SdlInput::Handle(Plain(SDL_QUIT), scene.driver, 540, 960), SdlInput::Request::Quit);
}

}  // namespace
