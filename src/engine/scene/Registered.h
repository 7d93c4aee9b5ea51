#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

// One thing of a kind that a program reaches without an authored reference: its holder, a
// component, registers the way to find it, asked at each lookup; it reads as absent once the
// holder is destroyed.
template <class T>
class Registered {
  public:
    void Set(Component& holder, std::function<T*()> find) {
        _holder = &holder;
        _find = std::move(find);
    }
    T* Get() const { return _holder.Get() != nullptr && _find ? _find() : nullptr; }

  private:
    Weak<Component> _holder;
    std::function<T*()> _find;
};

}  // namespace engine
