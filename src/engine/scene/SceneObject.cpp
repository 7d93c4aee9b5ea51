/*
 * Keeps a tree of owned scene nodes in step with their links, active flags and lifetime. Each node
 * owns its children and components, while parent, scene and rect links are plain pointers that
 * AdoptLast, SetScene and Detach rewrite whenever a node moves. Showing, hiding or moving a node
 * first refreshes the flags of its whole subtree and only then lets components react. Removal has
 * two stages: Destroy marks the subtree and queues it with the engine, and TearDown later notifies
 * the engine of each component.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    _rect._screen = scene != nullptr ? scene->Screen() : nullptr;
}

SceneObject::~SceneObject() {
    // Children go first so that nothing below refers to a half-destroyed parent.
    _children.clear();
    // Emptied here rather than by the implicit member destruction, so the name, rect and links of
    // this object still exist while its components go.
    _components.clear();
}

Engine& SceneObject::GetEngine() const {
    return _scene->GetEngine();
}

std::string SceneObject::Path() const {
    return _parent == nullptr ? _name : _parent->Path() + "/" + _name;
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's stored flag instead of climbing the tree, so the parent must be up to
    // date first; the recursion runs top down for that reason.
    _activeInHierarchy = _active && (_parent == nullptr || _parent->_activeInHierarchy);
    for (auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    _active = active;
    // Every flag first, so that the hooks below see the whole subtree as it now is.
    RefreshActiveInHierarchy();
    SyncHierarchyState();
}

void SceneObject::SyncHierarchyState() {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->SyncEnabledState();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->SyncHierarchyState();
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name), _scene);
    // Taken before the pointer is moved away; the object itself stays at its heap address, so the
    // reference remains good.
    SceneObject& ref = *child;
    AdoptLast(std::move(child));
    return ref;
}

// Links a child that is in no sibling list yet. The parent is set before the flags are refreshed,
// since they derive from it. No hooks run here; SetParent calls them itself once the move is
// finished.
void SceneObject::AdoptLast(std::unique_ptr<SceneObject> child) {
    child->_parent = this;
    child->_rect._parent = &_rect;
    child->SetScene(_scene);
    child->RefreshActiveInHierarchy();
    _children.push_back(std::move(child));
}

void SceneObject::SetScene(Scene* scene) {
    _scene = scene;
    _rect._screen = scene != nullptr ? scene->Screen() : nullptr;
    for (auto& child : _children) {
        child->SetScene(scene);
    }
}

// Hands ownership to the caller: dropping the result destroys the object. It must be in its
// parent's children or its scene's roots, because the search result is used unchecked. The scene
// pointer stays as it was.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    // The move left an empty slot; erasing it keeps the order of the other siblings.
    siblings.erase(it);
    _parent = nullptr;
    _rect._parent = nullptr;
    RefreshActiveInHierarchy();
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _parent) {
        return;
    }
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            return;  // an object cannot become its own descendant
        }
    }
    // Read before Detach, which cuts the rect from its old parent.
    const Vector2 world = _rect.WorldPosition();
    Scene* scene = parent != nullptr ? parent->_scene : _scene;
    std::unique_ptr<SceneObject> self = Detach();
    if (parent != nullptr) {
        parent->AdoptLast(std::move(self));
    } else {
        SetScene(scene);
        scene->_roots.push_back(std::move(self));
    }
    // Done after the new parent is linked, so the saved position is applied under that parent.
    if (keepWorldPosition) {
        _rect.SetWorldPosition(world);
    }
    SyncHierarchyState();
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    const std::size_t from = SiblingIndex();
    // The index is the final one, counted with this object already taken out: moving A to 2 in A,
    // B, C, D gives B, C, A, D. Too large an index means last, so 9 among four siblings becomes 3.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) {
            return child.get();
        }
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Goes down one level per part: "Panel/Button" finds the child Panel, then Button within it. An
// empty path gives this object itself. Among equal names the first child is taken, with no return
// to try the others.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_owner = this;
    _components.push_back(std::move(component));
    // In a scratch scene a component gets its owner but no engine, and is not registered.
    if (!_scene->IsScratch()) {
        c->_engine = &_scene->GetEngine();
        c->_engine->Register(c);
    }
}

void SceneObject::Destroy() {
    if (IsDestroyed()) {
        return;
    }
    // The whole subtree reads as destroyed at once, though its memory stays until the engine
    // handles the queue. A second call then stops at the check above, so the object is queued
    // once.
    MarkDestroyed();
    GetEngine().QueueDestroy(this);
}

void SceneObject::MarkDestroyed() {
    *_life = false;
    for (auto& c : _components) {
        c->_destroyRequested = true;
        *c->_life = false;
    }
    for (auto& child : _children) {
        child->MarkDestroyed();
    }
}

void SceneObject::TearDown() {
    if (_torn) {
        return;
    }
    // A flag of its own is needed, since Destroy has already cleared the life flag by the time the
    // queue is handled. It is set first, so a nested call from a hook returns at once.
    _torn = true;
    MarkDestroyed();
    Engine& engine = GetEngine();
    // By index, as the list may grow while the engine runs hooks; this object's components go
    // before its children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        engine.TearDown(_components[i].get());
    }
    engine.ForgetTarget(this);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->TearDown();
    }
}

// The list owns the component, so erasing it also deletes it; one that is not found changes
// nothing.
void SceneObject::RemoveComponent(const Component* component) {
    std::erase_if(_components, [component](const auto& c) { return c.get() == component; });
}

}  // namespace engine
