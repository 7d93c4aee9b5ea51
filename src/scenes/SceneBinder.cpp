/*
 * Resolves scene objects by name; one failed lookup marks the binder incomplete for good, and
 * later successes don't reset it.
 */
#include "scenes/SceneBinder.h"

#include "engine/Engine.h"

engine::SceneObject* SceneBinder::Object(const std::string& name) {
    engine::SceneObject* object = _scene.Find(name);
    if (object == nullptr) {
        Missing("no object named " + name);
    }
    return object;
}

void SceneBinder::Missing(const std::string& what) {
    _complete = false;
    engine::Engine::Get().Logger().Write(_scene.Name() + ": " + what);
}
