#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// A tap at the centre of `path` in the active scene, as the benches drive the game: a name, or a
// path of names below the first object of that name. False when there is no such object.
inline bool BenchTap(engine::Engine& e, const std::string& path) {
    const engine::Scene* active = e.Scenes().Active();
    const std::size_t slash = path.find('/');
    engine::SceneObject* object = active != nullptr ? active->Find(path.substr(0, slash)) : nullptr;
    if (object != nullptr && slash != std::string::npos) {
        object = object->FindPath(path.substr(slash + 1));
    }
    if (object == nullptr) {
        return false;
    }
    e.Pointer().Tap(object->GetRect().WorldCenter());
    return true;
}
