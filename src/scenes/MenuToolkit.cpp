/*
 * Walks the whole object tree depth first and turns authored fields into live sound and link
 * components.
 */
#include "scenes/MenuToolkit.h"

#include "app/SoundButton.h"
#include "app/UrlButton.h"
#include "engine/scene/Properties.h"

void MenuToolkit::Attach(engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.Roots().size(); ++i) {
        AttachUnder(*scene.Roots()[i]);
    }
}

void MenuToolkit::AttachUnder(engine::SceneObject& object) {
    if (const auto* fields = object.GetComponent<engine::Properties>()) {
        // One name is read per object, so an object gets at most one of these components. An
        // unknown name adds nothing, yet the children are still visited.
        const std::string component = fields->Text("component");
        if (component == "SoundButton") {
            auto& sound = object.AddComponent<SoundButton>();
            // View and button come from the same object and stay null where it has no such
            // element.
            sound._view = object.GetComponent<engine::ImageView>();
            sound._button = object.GetComponent<engine::Button>();
            sound._onSprite = fields->Text("_onSprite");
            sound._offSprite = fields->Text("_offSprite");
        } else if (component == "UrlButton") {
            auto& link = object.AddComponent<UrlButton>();
            link._button = object.GetComponent<engine::Button>();
            link._url = fields->Text("_url");
        }
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) {
        AttachUnder(*object.Children()[i]);
    }
}
