#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

// A set of root objects of one engine, loaded and unloaded together.
class Scene {
  public:
    // A scene of `engine`, whose objects and components belong to it.
    Scene(std::string name, Engine& engine) : _name(std::move(name)), _engine(&engine) {}
    // A scratch scene holds objects built only to be checked: it belongs to no engine, and its
    // components are never registered with one, so they never wake, update or need tearing down.
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsScratch() const { return _engine == nullptr; }
    // The engine the scene belongs to; a scratch scene has none (and must not be asked).
    Engine& GetEngine() const;
    SceneObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // The first object with this name anywhere in the scene, depth first, or null.
    SceneObject* Find(std::string_view name) const;
    // Marks every root for destruction at the end of the frame.
    void DestroyAll();

  private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;

    std::string _name;
    Engine* _engine = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
