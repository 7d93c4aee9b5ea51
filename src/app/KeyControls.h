#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class FieldVisitor;
}

// The keyboard's keys as a player's taps: the key map (content/config/keys.json) names the
// actions each key does, in order, and the scene names the buttons of each action. A key press
// taps the first button of its first action that would take a tap at its centre (shown, not
// covered, taking clicks); a key none of whose buttons would does nothing.
class KeyControls : public engine::Component {
  public:
    // One line of the key map: `Key` (an engine key name) does `Action`.
    struct Binding {
        std::string Key;
        std::string Action;
        void Describe(engine::FieldVisitor& fields);
    };
    // The buttons that do an action, the first that takes a tap winning.
    struct Action {
        std::string Name;
        engine::RefList<engine::Button> Buttons;
        void Describe(engine::FieldVisitor& fields);
    };

    std::vector<Binding> Keys;
    std::vector<Action> Actions;

    // The button `key` taps now, or null.
    engine::Button* Target(const std::string& key) const;

    void Describe(engine::FieldVisitor& fields) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;

  protected:
    void Awake() override;
};
