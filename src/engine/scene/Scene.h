#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

// A set of root objects loaded and unloaded together.
class Scene {
  public:
    // A scratch scene holds objects built only to be checked: their components are never
    // registered with the engine, so they never wake, update or need tearing down.
    // `screen`: the screen its objects keep to by their edge rules; none keeps them on the canvas.
    explicit Scene(std::string name, bool scratch = false, const ScreenArea* screen = nullptr)
        : _name(std::move(name)), _scratch(scratch), _screen(screen) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsScratch() const { return _scratch; }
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
    bool _scratch = false;
    const ScreenArea* _screen = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
