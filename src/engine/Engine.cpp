#include "engine/Engine.h"

#include <algorithm>
#include <typeinfo>

#include "engine/RecordingHost.h"
#include "engine/ads/AdMediation.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// The engines alive on this thread, oldest first, and the one at work among them.
thread_local std::vector<Engine*> living;
thread_local Engine* atWork = nullptr;

}  // namespace

Engine::Engine(EngineOptions options)
    : _random(options.seed),
      _seed(options.seed),
      _deterministicLoads(options.deterministicLoads || !options.loadingThread),
      _makeAds(std::move(options.makeAds)) {
    living.push_back(this);
    atWork = this;
    _log.SetEchoToStderr(options.logToStderr);
    if (!options.logFile.empty() && !_log.OpenFile(options.logFile)) {
        _log.SetEchoToStderr(true);
        _log.Write("cannot open the log file " + options.logFile.string() +
                   " safely (missing folder, a link or no regular file): logging to stderr only");
    }
    if (options.host == nullptr) {
        _ownedHost = std::make_unique<RecordingHost>();
        _host = _ownedHost.get();
    } else {
        _host = options.host;
    }
    _preferences = options.makePreferences ? options.makePreferences(_log) : nullptr;
    if (!_preferences) {
        _preferences = std::make_unique<MemoryPreferenceStore>();
    }
    _assets =
        std::make_unique<Assets>(options.contentRoot, _log, _completions, options.loadingThread);
    _host->Bind(&_log);
    _audio = std::make_unique<AudioSystem>(*_assets, _log, _completions);
    _tweens = std::make_unique<TweenRegistry>(_random);
    _scenes = std::make_unique<SceneManager>(*this, *_assets, _registry, _log);
}

Engine::~Engine() {
    atWork = this;
    // Let every component see OnDisable / OnDestroy while the engine is still whole.
    for (Scene* scene : _scenes->DrawOrder()) {
        for (const auto& root : scene->Roots()) {
            root->TearDown();
        }
    }
    _assets->WaitIdle();
    _tweens->KillAll();
    _scheduler.StopAll();
    _scenes->Clear();
    _scenes.reset();
    _host->Bind(nullptr);
    std::erase(living, this);
    atWork = living.empty() ? nullptr : living.back();
}

Engine* Engine::AtWork() {
    return atWork;
}

void Engine::Enter() {
    atWork = this;
}

void Engine::Frame(float unscaledDelta) {
    atWork = this;
    _clock.Advance(unscaledDelta);
    // Completions finished before the frame began are this frame's; a load asked for during the
    // frame completes at a later one.
    if (_deterministicLoads) {
        _assets->WaitIdle();
    }
    _completions.Collect();
    // A scene that became active has started before the first tap reaches its buttons.
    RunStarts();
    _pointer.Dispatch(*_scenes);
    _keys.Dispatch();
    RunUpdates();
    _tweens->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    _scheduler.Update(_clock.DeltaTime());
    _completions.Drain();
    RunDestruction();
}

void Engine::Run(float seconds, float delta) {
    // The small tolerance keeps rounding in the sum from adding a frame. Run(1, 0.25) makes 4
    // frames and Run(1, 0.4) makes 3, passing the end by 0.2. The delta must be above zero or the
    // loop does not end.
    for (float elapsed = 0.0f; elapsed < seconds - 1e-6f; elapsed += delta) {
        Frame(delta);
    }
}

void Engine::Register(Component* component) {
    atWork = this;
    component->_order = _registered++;
    _components.push_back(component);
    if (_withoutUpdate.count(typeid(*component)) == 0) {
        _updating.push_back(component);
    }
    if (_building > 0) {
        _awaiting.emplace_back(component);
        return;
    }
    component->_awoken = true;
    component->Awake();
    component->SyncEnabledState();
}

// Only the outermost EndBuild wakes anything: with two nested builds the count goes from 2 to 1
// and returns, then from 1 to 0 and goes on.
void Engine::EndBuild() {
    if (--_building > 0) {
        return;
    }
    // Awake every component first, then enable: references between them are complete by then.
    std::vector<Weak<Component>> awaiting;
    // Take the list away first: an Awake or OnEnable may start a build of its own, which then
    // fills a fresh list instead of the one being walked.
    awaiting.swap(_awaiting);
    for (const auto& handle : awaiting) {
        if (Component* c = handle.Get()) {
            c->_awoken = true;
            c->Awake();
        }
    }
    for (const auto& handle : awaiting) {
        if (Component* c = handle.Get()) {
            c->SyncEnabledState();
        }
    }
}

std::unique_ptr<AdMediation> Engine::MakeAds() {
    return _makeAds ? _makeAds(*this) : nullptr;
}

Weak<SceneObject> Engine::Instantiate(const Template& objectTemplate, SceneObject& parent) {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    BeginBuild();
    SceneObject* built = LayoutLoader(*_assets, _registry, objectTemplate.File())
                             .Instantiate(objectTemplate, parent, problems, warnings);
    for (const std::string& problem : problems) {
        _log.Write(problem);
    }
    EndBuild();
    return Weak<SceneObject>(built);
}

void Engine::QueueStart(Component* component) {
    component->_startQueued = true;
    _toStart.push_back(component);
}

void Engine::RunStarts() {
    // Only a component that became active and enabled since the last step can start; those queued
    // during this step wait for the next one.
    _starting.clear();
    _starting.swap(_toStart);
    std::erase(_starting, nullptr);  // torn down while queued
    for (Component* c : _starting) {
        c->_startQueued = false;
    }
    std::erase_if(_starting, [](const Component* c) {
        return !c->_awoken || c->_started || !c->IsActiveAndEnabled();
    });
    std::sort(_starting.begin(), _starting.end(),
              [](const Component* a, const Component* b) { return a->_order < b->_order; });
    for (std::size_t i = 0; i < _starting.size(); ++i) {
        Component* c = _starting[i];
        if (!c->_started && c->IsActiveAndEnabled()) {
            c->RunStart();
        }
    }
}

void Engine::RunUpdates() {
    // What a tap showed starts before its first update; components added during the updates
    // wait for the next frame.
    RunStarts();
    const std::size_t count = _updating.size();
    const float delta = _clock.DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updating[i];
        if (c != nullptr && c->_started && c->IsActiveAndEnabled()) {
            c->Update(delta);
            if (c->_noUpdate) {
                _withoutUpdate.insert(typeid(*c));
                _updating[i] = nullptr;
                _torn = true;
            }
        }
    }
}

void Engine::QueueDestroy(SceneObject* object) {
    // The weak life token tells RunDestruction whether the object still exists, so queuing the
    // same one twice does no harm: the second entry finds the token expired.
    _pendingDestroy.push_back({object, nullptr, object->Life()});
}

void Engine::QueueDestroy(Component* component) {
    _pendingDestroy.push_back({nullptr, component, component->Life()});
}

void Engine::TearDown(Component* component) {
    if (component->_enableDelivered) {
        component->_enableDelivered = false;
        component->OnDisable();
    }
    if (component->_awoken) {
        component->OnDestroy();
    }
    component->ReleaseOwned();
    ForgetTarget(component);
    for (std::vector<Component*>* list : {&_components, &_updating}) {
        const auto it = std::find(list->begin(), list->end(), component);
        if (it != list->end()) {
            *it = nullptr;
            _torn = true;
        }
    }
    if (component->_startQueued) {
        component->_startQueued = false;
        std::replace(_toStart.begin(), _toStart.end(), component, static_cast<Component*>(nullptr));
    }
}

// Tweens and routines are matched by address alone, so they must be stopped before the target's
// memory is freed.
void Engine::ForgetTarget(const void* target) {
    _tweens->KillTarget(target);
    _scheduler.StopOwner(target);
}

void Engine::RunDestruction() {
    // Tear-down hooks may destroy more; the loop takes those in the same frame.
    for (std::size_t i = 0; i < _pendingDestroy.size(); ++i) {
        const Pending pending = _pendingDestroy[i];
        if (pending.life.expired()) {
            continue;  // already gone with an ancestor
        }
        if (pending.object != nullptr) {
            pending.object->TearDown();
            std::unique_ptr<SceneObject> gone = pending.object->Detach();
        } else {
            SceneObject& owner = pending.component->Object();
            TearDown(pending.component);
            owner.RemoveComponent(pending.component);
        }
    }
    _pendingDestroy.clear();
    if (_torn) {
        _torn = false;
        std::erase(_components, nullptr);
        // Those of a type found to have no update of its own leave too.
        std::erase_if(_updating, [this](Component* c) {
            return c == nullptr || _withoutUpdate.count(typeid(*c)) != 0;
        });
    }
    _scenes->CollectUnloaded();
}

}  // namespace engine
