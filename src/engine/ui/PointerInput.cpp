#include "engine/ui/PointerInput.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/HitTest.h"

namespace engine {

void PointerInput::Dispatch(const SceneManager& scenes) {
    _dispatching.swap(_events);
    for (const Event& event : _dispatching) {
        // Each event sees the scene as the previous click left it.
        const HitTest hits(scenes.DrawOrder());
        Button* button = hits.ButtonAt(event.point);
        if (event.press) {
            _pressed = button;
        } else {
            if (button != nullptr && button == _pressed.Get()) {
                button->Click();
            }
            _pressed.Reset();
        }
    }
    _dispatching.clear();
}

}  // namespace engine
