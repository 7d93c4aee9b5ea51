#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"

// The screamer event: while it is shown, a character waits a random time, then creeps from a
// random direction towards the centre; a tap drives it back for a little money and starts a new
// wait, and should it reach the centre the scream is shown.
class Screamer : public engine::Component {
  public:
    enum class State { Stopped, Waiting, Approaching, Arrived };

    // Hides the scream; the entry point for authored action lists (the scream's own, say).
    void ErrorEvent();

    State CurrentState() const { return _state; }

    void Describe(engine::FieldVisitor& f) override;
    // The character must be carried by the frame, and each range must run upwards.
    void CheckAuthored(std::vector<std::string>& problems) const override;
    // For the scripted dump: waiting, approaching or arrived, and the frame's turn.
    void DescribeState(engine::Json& state) const override;

  protected:
    // Listens to the character's taps.
    void Awake() override;
    // Shown: a wait starts.
    void OnEnable() override;
    // Hidden: the wait and the approach stop where they are.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StartWait();
    void MoveToCenter();
    void GoBack();
    void Stop();

    engine::Ref<engine::SceneObject> _rect;  // the frame, turned before each approach
    engine::Ref<engine::Button> _character;
    engine::Ref<engine::SceneObject> _rectCharacter;  // the character's rect, a child of the frame
    float _tensionValue = 325.0f;  // how far from the centre the character waits after a tap
    float _minDurationToCenter = 2.0f;
    float _maxDurationToCenter = 5.0f;
    float _minDelay = 2.0f;
    float _maxDelay = 10.0f;
    std::int32_t _reward = 2;  // money per tap
    engine::Ref<engine::SceneObject> _screamObj;
    engine::RoutineHandle _delayActionCorutine;  // the pending wait
    bool _hasWaited = false;                     // whether a wait was ever stored
    State _state = State::Stopped;
};
