/*
 * Ties the built-in component types to the names they are looked up by, and answers queries in
 * both directions: from name to factory and from type to name.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

ComponentRegistry::ComponentRegistry() {
    Name<SceneObject>("object");
    Name<ImageView>("image");
    Name<TextLabel>("text");
    Name<Button>("button");
    Name<FadeGroup>("fade");
    Name<GridLayout>("grid");
    Name<Animator>("animator");
}

// Null for an unknown name; otherwise the pointer leads into the map itself, so it must not
// outlive the registry.
const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& name) const {
    const auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    const auto it = _names.find(type);
    // An unnamed type gives the compiler's own name for it, which is fit for messages but not for
    // Find.
    return it == _names.end() ? type.name() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
