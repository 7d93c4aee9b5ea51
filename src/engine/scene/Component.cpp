/*
 * Keeps a component's hooks in step with its state and ties what it starts to its life.
 * SyncEnabledState compares the wanted state with the one last delivered, so OnEnable and
 * OnDisable alternate. Destroy lowers the shared life flag that guarded callbacks test before they
 * run.
 */
#include "engine/scene/Component.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {

Engine& Component::GetEngine() const {
    assert(_engine != nullptr && "a component of a scratch scene has no engine");
    return *_engine;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    SyncEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyRequested && _owner != nullptr && _owner->ActiveInHierarchy();
}

void Component::SyncEnabledState() {
    if (!_awoken) {
        return;  // a scene still being built: hooks wait until it is complete
    }
    const bool shouldBeEnabled = IsActiveAndEnabled();
    // Queued before OnEnable runs, and not again once waiting or started.
    if (shouldBeEnabled && !_started && !_startQueued && _engine != nullptr) {
        _engine->QueueStart(this);
    }
    if (shouldBeEnabled && !_enableDelivered) {
        // Set before the hook: if OnEnable calls SetEnabled(false), the nested sync sees it as
        // delivered and sends OnDisable.
        _enableDelivered = true;
        OnEnable();
    } else if (!shouldBeEnabled && _enableDelivered) {
        _enableDelivered = false;
        OnDisable();
    }
}

void Component::RunStart() {
    _started = true;
    Start();
}

void Component::Destroy() {
    if (_destroyRequested) {
        return;
    }
    // Callbacks stop at once, though removal waits in the engine's queue.
    _destroyRequested = true;
    *_life = false;
    GetEngine().QueueDestroy(this);
}

void Component::OnClick(Button* button, std::function<void()> handler) {
    if (button != nullptr) {
        Listen(button->onClick, std::move(handler));
    }
}

std::function<void()> Component::WhileAlive(std::function<void()> callback) const {
    // lock() fails once the component is freed; the flag covers the time between Destroy and then.
    return [life = std::weak_ptr<bool>(_life), callback = std::move(callback)] {
        if (const auto alive = life.lock(); alive && *alive && callback) {
            callback();
        }
    };
}

RoutineHandle Component::Delay(float seconds, std::function<void()> callback) {
    return GetEngine().Routines().Delay(seconds, WhileAlive(std::move(callback)), this);
}

Tween Component::Own(Tween tween) {
    tween.SetOwner(this);
    return tween;
}

Sequence Component::OwnSequence() {
    return GetEngine().Tweens().CreateSequence(this);
}

}  // namespace engine
