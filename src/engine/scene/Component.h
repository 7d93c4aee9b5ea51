#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Broadcast.h"
#include "engine/io/Json.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Button;
class Engine;
class FieldVisitor;
class SceneObject;
class TextLabel;

// A text a component may put into a label, for the content check to fit: `tag` tells it apart
// from the label's other texts (a language code, or empty).
struct ShownText {
    const TextLabel* label = nullptr;
    std::string tag;
    std::string text;
};

// Behaviour attached to a scene object, with the lifecycle hooks the engine calls in order:
// Awake (created), OnEnable, Start (before its first update), Update, OnDisable, OnDestroy.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_owner; }
    // The engine the component belongs to, handed to it as it joins its object (a component of a
    // scratch scene, built only to be checked, has none).
    Engine& GetEngine() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !*_life; }
    // Asks for this component's removal at the end of the frame.
    void Destroy();
    const std::shared_ptr<bool>& Life() const { return _life; }

    // The authored fields and operations of this type, declared once for loading a layout,
    // checking it and describing the component.
    virtual void Describe(FieldVisitor& /*fields*/) {}
    // Once its layout is read and its references are bound: what in the authored values cannot
    // work together, one line per problem (each field alone is already checked by its kind).
    virtual void CheckAuthored(std::vector<std::string>& /*problems*/) const {}
    // What a player would need to know of this component that no object on screen shows, for
    // the scripted dump (a JSON object; left empty, the dump shows none).
    virtual void DescribeState(Json& /*state*/) const {}
    // Every text this component may show in a label (each translation, the widest number), for
    // the content check to fit in the label's rect; a label no component speaks for is checked
    // with its authored text.
    virtual void TextsToFit(std::vector<ShownText>& /*texts*/) const {}

    // What a component starts ends with it: from the moment it is destroyed, none of these runs
    // again, and its subscriptions are released when it is torn down.
    template <class... Args, class Handler>
    void Listen(Broadcast<Args...>& broadcast, Handler handler) {
        _connections.push_back(broadcast.Connect(
            [life = std::weak_ptr<bool>(_life), handler = std::move(handler)](Args... args) {
                if (const auto alive = life.lock(); alive && *alive) {
                    handler(args...);
                }
            }));
    }
    // Listens to the button's clicks; nothing for a missing button.
    void OnClick(Button* button, std::function<void()> handler);
    // `callback` made safe to hand to something that outlives this component: once it is
    // destroyed, calling the result does nothing.
    std::function<void()> WhileAlive(std::function<void()> callback) const;
    // A delayed routine of scaled time that is stopped with this component.
    RoutineHandle Delay(float seconds, std::function<void()> callback);
    // Ties a running tween to this component: it is killed, without completing, with it.
    Tween Own(Tween tween);
    // A sequence whose target is this component.
    Sequence OwnSequence();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type without an update of its own lands here: the engine then stops calling it, for every
    // component of the type. An override never calls this one.
    virtual void Update(float /*deltaTime*/) { _noUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Engine;

    // Brings OnEnable / OnDisable in line with IsActiveAndEnabled().
    void SyncEnabledState();
    void RunStart();
    void ReleaseOwned() { _connections.clear(); }

    SceneObject* _owner = nullptr;
    Engine* _engine = nullptr;
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
    bool _enabled = true;
    bool _enableDelivered = false;
    bool _started = false;
    bool _awoken = false;
    bool _destroyRequested = false;
    bool _startQueued = false;  // waits in the engine's list of components to start
    bool _noUpdate = false;     // its type has no update of its own
    std::uint64_t _order = 0;   // registration order in its engine
    std::vector<Connection> _connections;
};

}  // namespace engine
