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
    // A scene of `engine`, whose objects and components belong to it. `screen`: the screen its
    // objects keep to by their edge rules; none keeps them on the canvas.
    Scene(std::string name, Engine& engine, const ScreenArea* screen = nullptr)
        : _name(std::move(name)), _engine(&engine), _screen(screen) {}
    // A scratch scene holds objects built only to be checked: it belongs to no engine, and its
    // components are never registered with one, so they never wake, update or need tearing down.
    explicit Scene(std::string name, const ScreenArea* screen = nullptr)
        : _name(std::move(name)), _screen(screen) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsScratch() const { return _engine == nullptr; }
    // The engine the scene belongs to; a scratch scene has none (and must not be asked).
    Engine& GetEngine() const;
    const ScreenArea* Screen() const { return _screen; }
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
    const ScreenArea* _screen = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
