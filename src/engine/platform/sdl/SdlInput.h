#pragma once

#include <SDL.h>

namespace engine {

class FrameDriver;

// Turns window events into presses and releases of the mouse and of fingers (canvas coordinates)
// and focus changes for the frame driver, which keeps one pointer and passes each focus change on
// once, and into the window's own requests.
class SdlInput {
  public:
    enum class Request { None, Quit, ToggleFullscreen };

    // `windowWidth` and `windowHeight` are the window's size in the units of mouse events;
    // fingers arrive normalized to it.
    static Request Handle(const SDL_Event& event, FrameDriver& driver, int windowWidth,
                          int windowHeight);
};

}  // namespace engine
