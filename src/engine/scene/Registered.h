#pragma once

#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

// One thing of a kind that a program reaches without an authored reference: its holder, a
// component, registers it; it reads as absent once the holder is destroyed (or the thing itself,
// when it is a component).
template <class T>
class Registered {
  public:
    void Set(Component& holder, T* target) {
        _holder = &holder;
        _target = target;
    }
    T* Get() const {
        if (_holder.Get() == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return _target.Get();
        } else {
            return _target;
        }
    }

  private:
    Weak<Component> _holder;
    std::conditional_t<std::is_base_of_v<Component, T>, Weak<T>, T*> _target{};
};

}  // namespace engine
