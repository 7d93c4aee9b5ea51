#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Completions posted from any thread and run on the main thread at the frame's async step.
class MainThreadQueue {
  public:
    void Post(std::function<void()> completion) {
        const std::lock_guard lock(_mutex);
        _pending.push_back(std::move(completion));
    }
    // Takes what has been posted so far as this frame's completions; later posts wait a frame.
    void Collect() {
        const std::lock_guard lock(_mutex);
        for (auto& completion : _pending) {
            _running.push_back(std::move(completion));
        }
        _pending.clear();
    }
    // Runs the collected completions; what they post waits for the next frame.
    void Drain() {
        std::vector<std::function<void()>> running;
        running.swap(_running);
        for (auto& completion : running) {
            completion();
        }
    }
    bool Empty() const {
        const std::lock_guard lock(_mutex);
        return _pending.empty();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
