/*
 * Sends a click on its button to the shared SceneLoader.
 */
#include "app/MenuButton.h"

#include "app/Initer.h"
#include "engine/scene/FieldVisitor.h"

void MenuButton::Describe(engine::FieldVisitor& fields) {
    fields.Field("_button", _button);
    fields.Operation("LoadMenu", [this] { LoadMenu(); });
}

void MenuButton::Awake() {
    OnClick(_button.Get(), [this] { LoadMenu(); });
}

void MenuButton::LoadMenu() {
    // Without a services object or its loader, the click does nothing.
    if (Initer* initer = Initer::Instance()) {
        if (SceneLoader* loader = initer->SceneLoader()) {
            loader->LoadMenu();
        }
    }
}
