#pragma once

#include <vector>

#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Vector.h"

namespace engine {

class SceneManager;

// Pointer presses and releases in canvas coordinates, turned into button clicks once a frame:
// a click needs the press and the release on the same button.
class PointerInput {
  public:
    void Press(Vector2 point) { _events.push_back({true, point}); }
    void Release(Vector2 point) { _events.push_back({false, point}); }
    void Tap(Vector2 point) {
        Press(point);
        Release(point);
    }
    // The frame's input step.
    void Dispatch(const SceneManager& scenes);
    // The button under a press that has not been released yet, or null.
    const Button* Held() const { return _pressed.Get(); }

  private:
    struct Event {
        bool press;
        Vector2 point;
    };
    std::vector<Event> _events;
    std::vector<Event> _dispatching;
    Weak<Button> _pressed;
};

}  // namespace engine
