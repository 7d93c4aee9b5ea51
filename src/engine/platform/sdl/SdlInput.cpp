/*
 * Translates one SDL event at a time into calls on the frame driver, or into a request returned to
 * the caller. Mouse and finger positions both pass through the letterbox to become canvas points,
 * so the driver sees a single coordinate system. Nothing is kept between events: the window size
 * comes in with each call, and quitting and the fullscreen key return early without reaching the
 * driver.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/platform/FrameDriver.h"
#include "engine/platform/Letterbox.h"

namespace engine {

namespace {

// The engine's name of a key the game may use, or empty.
std::string_view KeyName(SDL_Keycode key) {
    // Keypad Enter, 1 and 2 share the names of the main keys, so the driver cannot tell them
    // apart. An empty name makes Handle drop the key.
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_SPACE:
            return "Space";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_p:
            return "P";
        case SDLK_s:
            return "S";
        case SDLK_1:
        case SDLK_KP_1:
            return "1";
        case SDLK_2:
        case SDLK_KP_2:
            return "2";
        default:
            return {};
    }
}

}  // namespace

// Returns None for whatever was passed to the driver or ignored; the two other requests are left
// for the caller to carry out.
SdlInput::Request SdlInput::Handle(const SDL_Event& event, FrameDriver& driver, int windowWidth,
                                   int windowHeight) {
    const Letterbox box(windowWidth, windowHeight);
    switch (event.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A finger also arrives as its own touch event; its mouse copy would click twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const Vector2 point = box.ToCanvas(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                driver.Press(FrameDriver::Contact::Mouse(), point);
            } else {
                driver.Release(FrameDriver::Contact::Mouse(), point);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, so they are scaled to its size first:
            // x = 0.5 in a window 1280 wide gives 640, the same units a mouse event uses.
            const Vector2 point =
                box.ToCanvas({event.tfinger.x * static_cast<float>(windowWidth),
                              event.tfinger.y * static_cast<float>(windowHeight)});
            // The finger's id goes into the contact, so that a release can be matched to the press
            // of the same finger.
            const auto finger = FrameDriver::Contact::Finger(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                driver.Press(finger, point);
            } else {
                driver.Release(finger, point);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) {
                break;  // a key held down presses once
            }
            // Checked before KeyName, which has no name for F11, so the driver is not told of this
            // key.
            if (event.key.keysym.sym == SDLK_F11) {
                return Request::ToggleFullscreen;
            }
            if (const std::string_view name = KeyName(event.key.keysym.sym); !name.empty()) {
                driver.Key(name);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                driver.Focus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                driver.Focus(true);
            }
            break;
        // Going to the background and coming back are reported as focus changes too, so the driver
        // has one notion of being away. Where a window event reports the same change, the driver
        // passes it on once.
        case SDL_APP_WILLENTERBACKGROUND:
            driver.Focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            driver.Focus(true);
            break;
        default:
            break;
    }
    return Request::None;
}

}  // namespace engine
