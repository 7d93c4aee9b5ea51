#pragma once

#include <functional>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

namespace engine {

// One thing of a kind per engine that a program reaches without an authored reference: its
// holder, a component, registers the way to find it, asked at each lookup from the engine at work;
// it reads as absent once the holder is destroyed, and for an engine where none registered.
template <class T>
class Registered {
  public:
    void Set(Component& holder, std::function<T*()> find) {
        Entry& entry = _entries[&holder.GetEngine()];
        entry.holder = &holder;
        entry.find = std::move(find);
    }
    T* Get() const {
        const Engine* engine = Engine::AtWork();
        const auto entry = _entries.find(engine);
        if (entry == _entries.end() || entry->second.holder.Get() == nullptr ||
            !entry->second.find) {
            return nullptr;
        }
        return entry->second.find();
    }

  private:
    struct Entry {
        Weak<Component> holder;
        std::function<T*()> find;
    };
    // By engine; an entry of an engine that is gone is dead with its holder, and is taken over by
    // a new engine made at the same address when that one registers.
    std::map<const Engine*, Entry> _entries;
};

}  // namespace engine
