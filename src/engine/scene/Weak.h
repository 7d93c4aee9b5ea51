#pragma once

#include <memory>

namespace engine {

// A handle to a scene object or component that reads as absent once the target is destroyed.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* target) : _target(target) {  // NOLINT: implicit on purpose, like a pointer
        if (target != nullptr) {
            _life = target->Life();
        }
    }

    T* Get() const {
        const auto life = _life.lock();
        return life && *life ? _target : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }

  private:
    T* _target = nullptr;
    std::weak_ptr<bool> _life;
};

}  // namespace engine
