#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Looks up the objects a scene builder wires by name, logging each one that is missing.
class SceneBinder {
  public:
    explicit SceneBinder(engine::Scene& scene) : _scene(scene) {}

    engine::SceneObject* Object(const std::string& name);
    template <class T>
    T* Get(const std::string& name) {
        engine::SceneObject* object = Object(name);
        if (object == nullptr) {
            return nullptr;
        }
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            Missing(name + " lacks the element the scene needs");
        }
        return component;
    }
    // False once anything was missing; the builder then leaves the controller out.
    bool Complete() const { return _complete; }

  private:
    void Missing(const std::string& what);

    engine::Scene& _scene;
    bool _complete = true;
};
