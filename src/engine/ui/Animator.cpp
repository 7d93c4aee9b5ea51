/*
 * Advances one animation, chosen by name, and writes its sampled values into the owning object's
 * rect and fade group. Play and OnEnable pick the state, Update moves the clock, and both routes
 * end in Apply, which reads the shared _time. The state is looked up by name on each Update, so no
 * pointer into `states` is kept between frames.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/FadeGroup.h"

namespace engine {

const AnimationState* Animator::Find(const std::string& name) const {
    for (const auto& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::Play(const std::string& name) {
    const AnimationState* state = Find(name);
    if (state == nullptr) {
        return false;
    }
    _current = name;
    _time = 0.0f;
    Apply(*state);
    return true;
}

void Animator::OnEnable() {
    // A state chosen earlier survives disabling: its name and time are kept, so it resumes where
    // it stopped.
    if (_current.empty() && !defaultState.empty()) {
        Play(defaultState);
    }
}

void Animator::Update(float deltaTime) {
    const AnimationState* state = Find(_current);
    if (state == nullptr) {
        return;
    }
    _time += deltaTime;
    if (state->loop && state->duration > 0.0f) {
        // Keeps the overshoot: with a duration of 2 s, 2.5 becomes 0.5. A zero duration must not
        // get here, since fmod by zero gives NaN.
        _time = std::fmod(_time, state->duration);
    } else if (_time > state->duration) {
        _time = state->duration;
    }
    Apply(*state);
}

void Animator::Apply(const AnimationState& state) {
    Rect& rect = Object().GetRect();
    for (const auto& track : state.tracks) {
        const float value = track.Sample(_time);
        switch (track.property) {
            case AnimationState::Property::Rotation:
                rect.eulerAngles.z = value;
                break;
            case AnimationState::Property::Scale:
                rect.scale = {value, value};
                break;
            case AnimationState::Property::X:
                rect.anchoredPosition.x = value;
                break;
            case AnimationState::Property::Y:
                rect.anchoredPosition.y = value;
                break;
            case AnimationState::Property::Alpha:
                if (auto* group = Object().GetComponent<FadeGroup>()) {
                    group->alpha = value;
                }
                break;
        }
    }
}

}  // namespace engine
