#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

// The night's countdown: shows the time left as mm:ss and tells the session controller, every
// frame while it plays, once the time is up.
class TimerMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;

    float TimeRemaining() const { return _timeRemaining; }
    bool IsPause() const { return _isPause; }
    // Starts the countdown again from the night's length.
    void Refresh();
    void SetPause() { _isPause = true; }
    void SetPlay() { _isPause = false; }

    // The shown form of a time left: whole seconds rounded up, as minutes and seconds.
    static std::string Format(float seconds);

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Start() override;
    void Update(float deltaTime) override;

  private:
    void ShowTime();

    float _timeRemaining = 0.0f;
    bool _isPause = false;
};
