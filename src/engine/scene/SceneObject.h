#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class Scene;

// A named node of a scene: active flag, parent, ordered children, a rect and components.
class SceneObject {
  public:
    SceneObject(std::string name, Scene* scene);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the scene root down, joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return _active; }
    // Active, and every parent too; kept up to date as objects are shown, hidden and moved.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Rect& GetRect() { return _rect; }
    const Rect& GetRect() const { return _rect; }

    SceneObject* Parent() const { return _parent; }
    Scene* OwnerScene() const { return _scene; }
    // The engine of the object's scene (an object of a scratch scene has none).
    Engine& GetEngine() const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    SceneObject& CreateChild(std::string name);
    // Moves this object under a new parent (or to its scene's roots when null), as the last
    // child. With keepWorldPosition the object stays where it is on screen.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    // Index among the siblings; the last sibling is drawn on top.
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;

    // The first descendant (depth first, this object excluded) with this name, or null.
    SceneObject* FindDescendant(std::string_view name) const;
    // A child path such as "Panel/Button", or null.
    SceneObject* FindPath(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    // A component made elsewhere (by a factory of the component registry).
    Component& AddComponent(std::unique_ptr<Component> component) {
        Component& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (T* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Asks for this object's removal, with its children and components, at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return !*_life; }
    const std::shared_ptr<bool>& Life() const { return _life; }
    Weak<SceneObject> Handle() { return Weak<SceneObject>(this); }

  private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    void SyncHierarchyState();
    // Brings the kept ActiveInHierarchy of this subtree in line, calling no hooks.
    void RefreshActiveInHierarchy();
    void MarkDestroyed();
    // Runs OnDisable / OnDestroy depth first and kills what refers to the subtree.
    void TearDown();
    std::unique_ptr<SceneObject> Detach();
    void AdoptLast(std::unique_ptr<SceneObject> child);
    void SetScene(Scene* scene);
    void RemoveComponent(const Component* component);

    std::string _name;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Rect _rect;
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
    bool _active = true;
    bool _activeInHierarchy = true;
    bool _torn = false;
};

}  // namespace engine
