#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Scheduler;

// Names one delayed routine; stopping it before it runs cancels the call.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void Stop();
    bool IsRunning() const;

  private:
    friend class Scheduler;
    RoutineHandle(Scheduler* scheduler, std::uint64_t id) : _scheduler(scheduler), _id(id) {}
    Scheduler* _scheduler = nullptr;
    std::uint64_t _id = 0;
};

// Delayed routines: each waits a number of seconds of scaled time, then runs its callback once.
class Scheduler {
  public:
    // The owner (usually a component) lets the engine stop its routines when it is destroyed.
    RoutineHandle Delay(float seconds, std::function<void()> callback, const void* owner = nullptr);
    void Stop(std::uint64_t id);
    bool IsRunning(std::uint64_t id) const;
    void StopOwner(const void* owner);
    void StopAll();
    // Advances by scaled time and runs, in the order they fall due, the routines that are due.
    void Update(float deltaTime);
    std::size_t Count() const { return _routines.size(); }

  private:
    struct Routine {
        std::uint64_t id;
        double dueAt;
        const void* owner;
        std::function<void()> callback;
    };
    std::vector<Routine> _routines;
    double _now = 0.0;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
