#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Engine;
class SceneObject;

// Behaviour attached to a scene object, with the lifecycle hooks the engine calls in order:
// Awake (created), OnEnable, Start (before its first update), Update, OnDisable, OnDestroy.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_owner; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !*_life; }
    // Asks for this component's removal at the end of the frame.
    void Destroy();
    const std::shared_ptr<bool>& Life() const { return _life; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Engine;

    // Brings OnEnable / OnDisable in line with IsActiveAndEnabled().
    void SyncEnabledState();
    void RunStart();

    SceneObject* _owner = nullptr;
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
    bool _enabled = true;
    bool _enableDelivered = false;
    bool _started = false;
    bool _awoken = false;
    bool _destroyRequested = false;
};

}  // namespace engine
