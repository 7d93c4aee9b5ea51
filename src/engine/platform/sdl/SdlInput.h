#pragma once

#include <SDL.h>

#include "engine/platform/Letterbox.h"

namespace engine {

class Engine;

// Turns window events into the engine's pointer presses and releases (canvas coordinates),
// focus changes (each transition once) and the window's own requests.
class SdlInput {
  public:
    enum class Request { None, Quit, ToggleFullscreen };

    // `windowWidth` and `windowHeight` are the window's size in the units of mouse events;
    // fingers arrive normalized to it.
    Request Handle(const SDL_Event& event, Engine& engine, int windowWidth, int windowHeight);
    bool Focused() const { return _focused; }

  private:
    void SetFocus(Engine& engine, bool focused);

    bool _focused = true;
};

}  // namespace engine
