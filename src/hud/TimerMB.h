#pragma once

#include <string>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/TextLabel.h"

class Night;

// The night's countdown: runs down the run's time left, shows it as mm:ss and tells the session
// controller, every frame while it plays, once the time is up. In the night's last seconds the
// time shows in the warning colour and pulses (it holds still under reduced motion).
class TimerMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;
    float WarningAt = 10.0f;  // seconds left from which the time warns
    engine::Color WarningColor{1.0f, 0.42f, 0.36f, 1.0f};
    float PulseScale = 1.15f;  // the largest the time grows in a pulse
    float PulsesPerSecond = 2.0f;

    // Whether the time shows its warning now.
    bool IsWarning() const;

    // Shows `run` from now on; until then a run of its own.
    void ShowRun(Run& run) { _run = &run; }
    // Shows the run of `night` and tells it when the time is up; until then the countdown runs
    // for nobody.
    void Follow(Night& night);
    float TimeRemaining() const { return _run->TimeLeft; }
    bool IsPause() const { return _isPause; }
    // Starts the countdown again from the night's length.
    void Refresh();
    void SetPause() { _isPause = true; }
    void SetPlay() { _isPause = false; }

    // The shown form of a time left: whole seconds rounded up, as minutes and seconds.
    static std::string Format(float seconds);

    void Describe(engine::FieldVisitor& fields) override;
    void DescribeState(engine::Json& state) const override;

  protected:
    void Start() override;
    void Update(float deltaTime) override;

  private:
    void ShowTime();
    // The warning's colour and pulse, or the authored look, as the time left says.
    void ShowWarning();

    Run _own;
    Run* _run = &_own;
    engine::Weak<Night> _night;
    bool _isPause = false;
    engine::Color _color{};  // the authored colour of the time
    bool _colorKept = false;
    float _pulse = 0.0f;  // seconds into the warning's pulse
};
