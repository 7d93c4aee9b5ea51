#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// The screamer event: while it is shown, a character waits a random time, then creeps from a
// random direction towards the centre; a tap drives it back for a little money and starts a new
// wait, and should it reach the centre the scream is shown. While a visiting character is on
// stage (its tap surface covers the creeper) the wait and the approach hold still.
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
    // The wait and the approach, on scaled time, held while a character is on stage.
    void Update(float deltaTime) override;

  private:
    void StartWait();
    void MoveToCenter();
    void GoBack();
    // Whether a visiting character stands between the player and the creeper.
    static bool IsHeld();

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
    State _state = State::Stopped;
    // The current wait's or approach's length and the time it has run (as the scheduler counts).
    float _duration = 0.0f;
    double _elapsed = 0.0;
    float _approachFrom = 0.0f;     // where the approach began, below the frame's centre
    bool _approachStarted = false;  // the approach has read where it begins
};
