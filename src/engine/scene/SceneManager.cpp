/*
 * Replaces the loaded scene with one built from a layout, either in one call or with reading and
 * parsing done on a loading thread; both ways end in Open. Scenes it replaces wait in a separate
 * list until their marked roots are gone, and CollectUnloaded then frees them. A persistent scene
 * stands beside the loaded ones and takes over object trees that must outlive a load. The draw
 * order holds plain pointers into these scenes, so it is rebuilt whenever the set changes.
 */
#include "engine/scene/SceneManager.h"

#include "engine/io/Json.h"

#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, Assets& assets, const ComponentRegistry& registry,
                           Log& log)
    : _engine(engine),
      _assets(assets),
      _registry(registry),
      _log(log),
      _persistent(std::make_unique<Scene>("persistent", engine, &_screen)) {
    UpdateDrawOrder();
}

SceneManager::~SceneManager() = default;

// Reads and parses on the calling thread; a false return leaves the current scenes as they were.
bool SceneManager::OpenNow(const std::string& sceneRef) {
    const auto text = _assets.ReadText(sceneRef);
    if (!text) {
        return false;
    }
    auto parsed = ParseJson(*text);
    if (!parsed) {
        _log.Write(sceneRef + ": not valid JSON");
        return false;
    }
    Open(sceneRef, std::make_shared<const Json>(std::move(*parsed)));
    return true;
}

// True means only that the load has started: if reading or parsing then fails, the problem is
// logged, the current scenes stay and `loaded` is not called.
bool SceneManager::LoadAsync(const std::string& sceneRef, std::function<void()> loaded) {
    if (_loading) {
        _log.Write("scene load of " + sceneRef + " ignored: another load is running");
        return false;
    }
    _loading = true;
    // Reading and parsing are the slow half of a load; only building touches the scene.
    // Opening what the build will need (included files, sounds) too: building opens no file.
    auto layout = std::make_shared<std::shared_ptr<const Json>>();
    // Both callbacks hold the same outer pointers, so what the first stores the second finds.
    auto ahead = std::make_shared<std::shared_ptr<const LayoutLoader::ReadAhead>>();
    auto problem = std::make_shared<std::string>();
    _assets.RunAsync(
        [this, sceneRef, layout, ahead, problem] {
            const auto text = _assets.ReadTextQuiet(sceneRef, *problem);
            if (!text) {
                return;
            }
            auto parsed = ParseJson(*text);
            if (parsed) {
                *layout = std::make_shared<const Json>(std::move(*parsed));
                *ahead = LayoutLoader::ReadAheadOf(_assets, **layout,
                                                   [this](const std::string& reference) {
                                                       return _engine.Audio().LoadClip(reference);
                                                   });
            } else {
                *problem = sceneRef + ": not valid JSON";
            }
        },
        [this, sceneRef, layout, ahead, problem, loaded = std::move(loaded)] {
            // Cleared before `loaded` runs, so that callback may itself start the next load.
            _loading = false;
            if (!*layout) {
                _log.Write(*problem);
                return;
            }
            Open(sceneRef, *layout, std::move(*ahead));
            if (loaded) {
                loaded();
            }
        });
    return true;
}

void SceneManager::Open(const std::string& sceneRef, const std::shared_ptr<const Json>& layout,
                        std::shared_ptr<const LayoutLoader::ReadAhead> ahead) {
    for (auto& scene : _loaded) {
        // This only marks the roots, so the scene has to stay alive in _unloading until they are
        // destroyed.
        scene->DestroyAll();
        _unloading.push_back(std::move(scene));
    }
    _loaded.clear();
    auto scene = std::make_unique<Scene>(sceneRef, _engine, &_screen);
    Scene& built = *scene;
    _loaded.push_back(std::move(scene));
    UpdateDrawOrder();
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    // Components built from here on wait to wake until EndBuild, when their references are filled.
    _engine.BeginBuild();
    LayoutLoader loader(_assets, _registry, sceneRef);
    if (ahead) {
        // Must come before Use, which moves `ahead` away; the assumption is lifted again right
        // after the build.
        _assets.AssumeExisting(ahead->existing);
    }
    loader.Use(std::move(ahead));
    loader.Build(built, layout, problems, warnings);
    _assets.AssumeExisting(nullptr);
    for (const auto& line : problems) {
        _log.Write(line);
    }
    _engine.EndBuild();
}

void SceneManager::UpdateDrawOrder() {
    _drawOrder.clear();
    for (const auto& scene : _loaded) {
        _drawOrder.push_back(scene.get());
    }
    _drawOrder.push_back(_persistent.get());
}

// Moves the whole tree holding `object`, not the object alone: given a grandchild, its root goes
// with everything under it.
void SceneManager::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    Scene* from = root->OwnerScene();
    if (from == _persistent.get() || from == nullptr) {
        return;
    }
    auto& roots = from->_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == root) {
            // Taking ownership first leaves an empty pointer for erase to drop, so the tree
            // survives the move.
            std::unique_ptr<SceneObject> moved = std::move(*it);
            roots.erase(it);
            moved->SetScene(_persistent.get());
            _persistent->_roots.push_back(std::move(moved));
            return;
        }
    }
}

void SceneManager::CollectUnloaded() {
    std::erase_if(_unloading, [](const auto& scene) { return scene->Roots().empty(); });
}

// Frees every scene at once without waiting for marked roots, then starts over with an empty
// persistent scene.
void SceneManager::Clear() {
    _unloading.clear();
    _loaded.clear();
    _persistent = std::make_unique<Scene>("persistent", _engine, &_screen);
    UpdateDrawOrder();
}

}  // namespace engine
