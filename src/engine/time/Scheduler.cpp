/*
 * Runs each callback once its due time is reached on a clock that moves only in Update. Delay
 * stores an absolute due time, and stopping a routine simply removes its entry. Handles hold an id
 * and a plain pointer, so the scheduler must outlive their use.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace engine {

void RoutineHandle::Stop() {
    if (_scheduler != nullptr) {
        _scheduler->Stop(_id);
    }
}

bool RoutineHandle::IsRunning() const {
    return _scheduler != nullptr && _scheduler->IsRunning(_id);
}

RoutineHandle Scheduler::Delay(float seconds, std::function<void()> callback, const void* owner) {
    const std::uint64_t id = _nextId++;
    // A negative delay counts as 0. A callback that adds a zero delay sees it run within the same
    // Update.
    _routines.push_back({id, _now + std::max(0.0f, seconds), owner, std::move(callback)});
    return RoutineHandle(this, id);
}

void Scheduler::Stop(std::uint64_t id) {
    std::erase_if(_routines, [id](const Routine& r) { return r.id == id; });
}

bool Scheduler::IsRunning(std::uint64_t id) const {
    return std::any_of(_routines.begin(), _routines.end(),
                       [id](const Routine& r) { return r.id == id; });
}

void Scheduler::StopOwner(const void* owner) {
    std::erase_if(_routines, [owner](const Routine& r) { return r.owner == owner; });
}

void Scheduler::StopAll() {
    _routines.clear();
}

void Scheduler::Update(float deltaTime) {
    _now += deltaTime;
    // Run due routines one at a time, earliest first; a callback may add or stop others.
    for (;;) {
        auto due = _routines.end();
        for (auto it = _routines.begin(); it != _routines.end(); ++it) {
            // The strict comparison lets the routine added first win a tie.
            if (it->dueAt <= _now && (due == _routines.end() || it->dueAt < due->dueAt)) {
                due = it;
            }
        }
        if (due == _routines.end()) {
            return;
        }
        // Moved out and erased before the call, because the callback may change _routines and
        // invalidate `due`.
        std::function<void()> callback = std::move(due->callback);
        _routines.erase(due);
        callback();
    }
}

}  // namespace engine
