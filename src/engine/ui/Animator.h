#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/AnimationState.h"

namespace engine {

// Plays named states defined in content on its object's rect (and fade group) while enabled.
class Animator : public Component {
  public:
    std::vector<AnimationState> states;
    std::string defaultState;  // played when enabled with nothing playing

    // Plays a state from its start; false when no state has that name.
    bool Play(const std::string& name);
    const std::string& Current() const { return _current; }
    float StateTime() const { return _time; }

  protected:
    void OnEnable() override;
    void Update(float deltaTime) override;

  private:
    const AnimationState* Find(const std::string& name) const;
    void Apply(const AnimationState& state);

    std::string _current;
    float _time = 0.0f;
};

}  // namespace engine
