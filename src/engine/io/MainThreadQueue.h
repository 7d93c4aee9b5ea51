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
    // Runs what was posted before this call; what those completions post waits for the next frame.
    void Drain() {
        {
            const std::lock_guard lock(_mutex);
            _running.swap(_pending);
        }
        for (auto& completion : _running) {
            completion();
        }
        _running.clear();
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
