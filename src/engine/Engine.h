#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include "engine/Host.h"
#include "engine/audio/AudioSystem.h"
#include "engine/event/Broadcast.h"
#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/io/MainThreadQueue.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class AdMediation;
class Component;
class SceneObject;

// What an engine is made with; the platform fills it in.
struct EngineOptions {
    std::filesystem::path contentRoot = ".";
    std::uint32_t seed = 1;
    // Makes the preference store once the log exists; in memory when not given.
    std::function<std::unique_ptr<PreferenceStore>(Log&)> makePreferences;
    std::filesystem::path logFile;  // none when empty
    Host* host = nullptr;           // a recording host when not given
    bool logToStderr = true;
    // Each frame waits for the worker before delivering completions, so a load always completes at
    // the frame after it was asked for: headless play and tests replay exactly. The desktop turns
    // it off so that a long decode never stalls a frame.
    bool deterministicLoads = true;
    // Whether loads run on a worker thread; a browser page has none, and then loads run on the
    // main thread at the start of the next frame (which needs deterministic loads).
    bool loadingThread = true;
    // Makes the advertising provider, for this engine, when the game's ad service sets up; none
    // when not given.
    std::function<std::unique_ptr<AdMediation>(Engine&)> makeAds;
};

// The engine context: owns the clock, routines, tweens, scenes, assets, audio, preferences, log,
// random draws and input, and runs one frame in a fixed order. Several may live in one process;
// each scene, object and component belongs to one and reaches it through GetEngine().
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine that worked last on this thread (made, ran a frame, built objects, was entered),
    // or, once it is gone, the one made before it that still lives; null when none does. Only for
    // a static lookup with no component to ask (`Unique` below); components use GetEngine().
    static Engine* AtWork();
    // Makes this engine the one at work on this thread, before calling into its objects from
    // outside its frame (a dump, a focus report).
    void Enter();

    Clock& Time() { return _clock; }
    Scheduler& Routines() { return _scheduler; }
    TweenRegistry& Tweens() { return *_tweens; }
    SceneManager& Scenes() { return *_scenes; }
    // A new advertising provider, or null when the platform gives none.
    std::unique_ptr<AdMediation> MakeAds();
    // The component types that layouts may name; the game registers its own before any scene.
    ComponentRegistry& Components() { return _registry; }
    Assets& Content() { return *_assets; }
    AudioSystem& Audio() { return *_audio; }
    Log& Logger() { return _log; }
    Random& Rng() { return _random; }
    // The seed the run's draws started from, for a generator of its own that must not change
    // the game's draws (sound, say).
    std::uint32_t Seed() const { return _seed; }
    PreferenceStore& Preferences() { return *_preferences; }
    Host& Platform() { return *_host; }
    PointerInput& Pointer() { return _pointer; }
    KeyInput& Keys() { return _keys; }
    MainThreadQueue& Completions() { return _completions; }

    // One frame, all but drawing: input, updates, tweens, routines, async completions,
    // deferred destruction.
    void Frame(float unscaledDelta);
    // Runs frames of `delta` until `seconds` of unscaled time have passed.
    void Run(float seconds, float delta);

    // Builds a layout's object template as the last child of `parent`, through the same
    // registry, fields and reference resolution as a scene load; its components wake before this
    // returns. Problems go to the log; an empty handle when nothing could be built.
    Weak<SceneObject> Instantiate(const Template& objectTemplate, SceneObject& parent);

    // The one component of a kind that others find without a reference to it (the game's services,
    // a scene root): it registers here; an absent handle until then, and once it is destroyed.
    Weak<Component>& Unique(std::type_index kind) { return _unique[kind]; }

    // The platform reports here when the application loses (false) or regains (true) focus.
    Broadcast<bool> focusChanged;

    // While a scene is being built, components get Awake / OnEnable only once it is complete, so
    // that their authored references are filled in first. Batches nest.
    void BeginBuild() {
        Enter();
        ++_building;
    }
    void EndBuild();

    // Lifecycle plumbing used by scene objects and components.
    void Register(Component* component);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    // A component that became active and enabled and has not started: it starts at the next
    // starts step, in registration order, if it is still active and enabled then.
    void QueueStart(Component* component);
    void TearDown(Component* component);
    void ForgetTarget(const void* target);

  private:
    // Starts what is enabled and not yet started, in registration order.
    void RunStarts();
    void RunUpdates();
    void RunDestruction();

    struct Pending {
        SceneObject* object;
        Component* component;
        std::weak_ptr<bool> life;
    };

    Log _log;
    ComponentRegistry _registry;
    Clock _clock;
    Scheduler _scheduler;
    Random _random;
    std::uint32_t _seed = 1;
    MainThreadQueue _completions;
    PointerInput _pointer;
    KeyInput _keys;
    std::unique_ptr<Host> _ownedHost;
    Host* _host = nullptr;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<Assets> _assets;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<TweenRegistry> _tweens;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<Component*> _components;  // creation order; null slots are compacted away
    // Those of _components that may have an update of their own, in the same order.
    std::vector<Component*> _updating;
    // Types known to have no update of their own: their new components skip _updating.
    std::set<std::type_index> _withoutUpdate;
    std::uint64_t _registered = 0;
    bool _torn = false;  // a slot of _components or _updating was emptied this frame
    std::vector<Pending> _pendingDestroy;
    std::vector<Component*> _toStart;  // queued by QueueStart, in any order
    std::vector<Component*> _starting;
    std::vector<Weak<Component>> _awaiting;
    int _building = 0;
    bool _deterministicLoads = true;
    std::function<std::unique_ptr<AdMediation>(Engine&)> _makeAds;
    std::map<std::type_index, Weak<Component>> _unique;
};

}  // namespace engine
