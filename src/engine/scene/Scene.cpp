/*
 * Holds a scene's root objects and gives them two ways out: DestroyAll only marks them, while the
 * destructor frees them at once, last in the list first.
 */
#include "engine/scene/Scene.h"

#include <cassert>

#include "engine/scene/SceneObject.h"

namespace engine {

Engine& Scene::GetEngine() const {
    assert(_engine != nullptr && "a scratch scene has no engine");
    return *_engine;
}

Scene::~Scene() {
    while (!_roots.empty()) {
        _roots.pop_back();
    }
}

SceneObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::make_unique<SceneObject>(std::move(name), this));
    return *_roots.back();
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->Name() == name) {
            return root.get();
        }
        // A root's whole subtree is searched before the next root, so a deep match wins over a
        // later root's own name.
        if (SceneObject* found = root->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::DestroyAll() {
    for (const auto& root : _roots) {
        root->Destroy();
    }
}

}  // namespace engine
