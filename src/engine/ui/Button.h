#pragma once

#include "engine/event/Broadcast.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/ui/Vector.h"

namespace engine {

// A pressable control. Disabled (component flag) or not interactable, it ignores clicks; only
// a non-interactable button also looks dimmed.
class Button : public Component {
  public:
    Broadcast<> onClick;
    // Authored in the layout; they run before the listeners of `onClick`.
    ActionList onClickActions;
    bool interactable = true;
    Color dimmedTint{0.6f, 0.6f, 0.6f, 0.5f};
    // While a finger or the mouse is held down on it, so that the press shows.
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};

    bool AcceptsClicks() const { return interactable && IsActiveAndEnabled(); }
    // Called by the input step for a tap that landed on this button.
    void Click() {
        if (AcceptsClicks()) {
            onClickActions.Run();
            onClick.Invoke();
        }
    }
};

}  // namespace engine
