#pragma once

#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

namespace engine {

// The untyped face of an authored reference, for the layout loader: it binds a reference to the
// object a path names, or to that object's component of the wanted type.
class RefSlot {
  public:
    virtual ~RefSlot() = default;
    // Points at `object` (or its component of the wanted type); false when it has none.
    virtual bool Bind(SceneObject& object) = 0;
    virtual std::type_index Type() const = 0;
    // The object the reference points at (the component's object), or null.
    virtual const SceneObject* Target() const = 0;
};

// An authored reference to a scene object or to a component of type T, written "@Path" in a
// layout. A weak handle: a destroyed target reads as absent, never dangles.
template <class T>
class Ref final : public RefSlot {
  public:
    Ref() = default;
    Ref(T* target) : _target(target) {}  // NOLINT: implicit on purpose, like a pointer

    T* Get() const { return _target.Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _target.Reset(); }

    bool Bind(SceneObject& object) override {
        if constexpr (std::is_same_v<T, SceneObject>) {
            _target = &object;
        } else {
            T* component = object.GetComponent<T>();
            if (component == nullptr) {
                return false;
            }
            _target = component;
        }
        return true;
    }
    std::type_index Type() const override { return typeid(T); }
    const SceneObject* Target() const override {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return Get();
        } else {
            return Get() != nullptr ? &Get()->Object() : nullptr;
        }
    }

  private:
    Weak<T> _target;
};

// The untyped face of an authored list of references.
class RefListSlot {
  public:
    virtual ~RefListSlot() = default;
    virtual void Resize(std::size_t count) = 0;
    virtual std::size_t Count() const = 0;
    virtual RefSlot& At(std::size_t index) = 0;
};

// An authored list of references, written ["@A", "@B"] in a layout.
template <class T>
class RefList final : public RefListSlot {
  public:
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    Ref<T>& operator[](std::size_t index) { return _items[index]; }
    const Ref<T>& operator[](std::size_t index) const { return _items[index]; }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    void push_back(Ref<T> item) { _items.push_back(std::move(item)); }

    void Resize(std::size_t count) override { _items.resize(count); }
    std::size_t Count() const override { return _items.size(); }
    RefSlot& At(std::size_t index) override { return _items[index]; }

  private:
    std::vector<Ref<T>> _items;
};

}  // namespace engine
