#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// The full-screen advertisement of our simulated provider. Like a network's, it takes the screen
// and the focus from the game: while it is up the focus pause holds the game still (clock,
// tweens, routines, sound). It counts down on unscaled time, then finishes as watched; its close
// button finishes it early.
class AdOverlay : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> _countdown;
    engine::Ref<engine::Button> _closeButton;
    float _seconds = 5.0f;
    std::string _countdownFormat = "{0}";  // {0}: whole seconds left

    // Told once, with whether the advertisement was watched to its end; then it goes.
    std::function<void(bool watched)> finished;

    void Describe(engine::FieldVisitor& fields) override;
    void Close();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

  private:
    void Finish(bool watched);
    void ShowLeft();

    float _left = 0.0f;
    bool _done = false;
};
