/*
 * Turns key presses into button clicks, so the keyboard goes through the same handlers as a tap.
 * Awake listens to the engine's pressed event, Target resolves the key through Keys and then
 * Actions, and the button found is clicked. Nothing is cached between presses, so the answer
 * follows what is on screen at that moment.
 */
#include "app/KeyControls.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/KeyInput.h"

void KeyControls::Binding::Describe(engine::FieldVisitor& fields) {
    fields.Field("Key", Key, engine::Need::Required);
    fields.Field("Action", Action, engine::Need::Required);
}

void KeyControls::Action::Describe(engine::FieldVisitor& fields) {
    fields.Field("Name", Name, engine::Need::Required);
    fields.Field("Buttons", Buttons, engine::Need::Required);
}

void KeyControls::Describe(engine::FieldVisitor& fields) {
    fields.Records("Keys", Keys, engine::Need::Required);
    fields.Records("Actions", Actions, engine::Need::Required);
}

void KeyControls::CheckAuthored(std::vector<std::string>& problems) const {
    for (const Binding& binding : Keys) {
        if (!engine::KeyInput::IsKnown(binding.Key)) {
            problems.push_back("KeyControls: '" + binding.Key + "' is no key the game hears");
        }
    }
    // Checks from the action's side, because an action without a binding is never reached by
    // Target and its buttons would stay deaf to the keyboard.
    for (const Action& action : Actions) {
        const bool bound = std::any_of(Keys.begin(), Keys.end(), [&action](const Binding& b) {
            return b.Action == action.Name;
        });
        if (!bound) {
            problems.push_back("KeyControls: no key does the action '" + action.Name + "'");
        }
    }
}

void KeyControls::Awake() {
    Listen(GetEngine().Keys().pressed, [this](const std::string& key) {
        if (engine::Button* button = Target(key)) {
            button->Click();
        }
    });
}

engine::Button* KeyControls::Target(const std::string& key) const {
    // Built anew for each call from the current draw order, which changes as scenes and panels do.
    const engine::HitTest hits(GetEngine().Scenes().DrawOrder());
    for (const Binding& binding : Keys) {
        if (binding.Key != key) {
            // Keeps searching after a binding that yields no button, so one key can serve several
            // actions. If a key is bound first to "Close" and then to "Menu", and the close button
            // is hidden, the menu button gets the click.
            continue;
        }
        for (const Action& action : Actions) {
            if (action.Name != binding.Action) {
                continue;
            }
            for (const auto& button : action.Buttons) {
                engine::Button* target = button.Get();
                if (target != nullptr && engine::HitTest::IsVisible(target->Object()) &&
                    hits.ButtonAt(target->Object().GetRect().WorldCenter()) == target) {
                    return target;
                }
            }
        }
    }
    return nullptr;
}
