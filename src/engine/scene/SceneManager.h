#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Assets;
class ComponentRegistry;
class Log;
class SceneObject;

// Loads scenes by asset reference (a layout file), one at a time, in single mode: the new scene
// replaces every loaded scene; only objects kept across loads survive. A request made while a
// load runs is ignored and logged. Each scene is assembled from its layout alone.
class SceneManager {
  public:
    SceneManager(Assets& assets, const ComponentRegistry& registry, Log& log);
    ~SceneManager();
    // Builds a scene at once, on this thread; used for the very first scene.
    bool OpenNow(const std::string& sceneRef);
    // Starts loading; `loaded` runs on the main thread once the scene is active.
    bool LoadAsync(const std::string& sceneRef, std::function<void()> loaded = {});
    bool IsLoading() const { return _loading; }

    Scene* Active() const { return _loaded.empty() ? nullptr : _loaded.back().get(); }
    Scene& Persistent() { return *_persistent; }
    // Loaded scenes, then the persistent one: the order of drawing.
    std::vector<Scene*> DrawOrder() const;
    // Moves the object's root to the persistent scene so that loads leave it alone.
    void KeepAcrossLoads(SceneObject& object);
    // Frees scenes whose objects have all been destroyed.
    void CollectUnloaded();
    // Destroys everything at once (engine shutdown).
    void Clear();

  private:
    bool Build(const std::string& sceneRef, const std::string& text);

    Assets& _assets;
    const ComponentRegistry& _registry;
    Log& _log;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::unique_ptr<Scene>> _unloading;
    std::unique_ptr<Scene> _persistent;
    bool _loading = false;
};

}  // namespace engine
