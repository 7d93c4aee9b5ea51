#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenArea.h"

#include "engine/scene/LayoutLoader.h"

namespace engine {

class Assets;
class ComponentRegistry;
class Engine;
class Log;
class SceneObject;

// Loads scenes by asset reference (a layout file), one at a time, in single mode: the new scene
// replaces every loaded scene; only objects kept across loads survive. A request made while a
// load runs is ignored and logged. Each scene is assembled from its layout alone.
class SceneManager {
  public:
    // The scenes of `engine`, built from its content and component types.
    SceneManager(Engine& engine, Assets& assets, const ComponentRegistry& registry, Log& log);
    ~SceneManager();
    // Builds a scene at once, on this thread; used for the very first scene.
    bool OpenNow(const std::string& sceneRef);
    // Starts loading; the file is read and parsed on the worker, the scene built on the main
    // thread at a later frame; `loaded` runs once the scene is active.
    bool LoadAsync(const std::string& sceneRef, std::function<void()> loaded = {});
    // Replaces the loaded scenes with one built now from an already parsed layout, taking what
    // was opened for it ahead where given.
    void Open(const std::string& sceneRef, const std::shared_ptr<const Json>& layout,
              std::shared_ptr<const LayoutLoader::ReadAhead> ahead = nullptr);
    bool IsLoading() const { return _loading; }

    Scene* Active() const { return _loaded.empty() ? nullptr : _loaded.back().get(); }
    Scene& Persistent() { return *_persistent; }
    // Loaded scenes, then the persistent one: the order of drawing. Kept current as scenes come
    // and go, so that reading it every frame costs nothing.
    const std::vector<Scene*>& DrawOrder() const { return _drawOrder; }
    // Moves the object's root to the persistent scene so that loads leave it alone.
    void KeepAcrossLoads(SceneObject& object);
    // Frees scenes whose objects have all been destroyed.
    void CollectUnloaded();
    // Destroys everything at once (engine shutdown).
    void Clear();
    // The screen that the objects of every scene keep to by their edge rules: the design canvas
    // until the platform says otherwise, and as headless play keeps it unless a script asks.
    const ScreenArea& Screen() const { return _screen; }
    void SetScreen(const ScreenArea& screen) { _screen = screen; }

  private:
    void UpdateDrawOrder();
    Engine& _engine;
    Assets& _assets;
    const ComponentRegistry& _registry;
    Log& _log;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::unique_ptr<Scene>> _unloading;
    std::unique_ptr<Scene> _persistent;
    std::vector<Scene*> _drawOrder;
    bool _loading = false;
    ScreenArea _screen;
};

}  // namespace engine
