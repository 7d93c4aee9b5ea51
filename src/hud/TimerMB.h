#pragma once

#include <string>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/TextLabel.h"

class Night;

// The night's countdown: runs down the run's time left, shows it as mm:ss and tells the session
// controller, every frame while it plays, once the time is up.
class TimerMB : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> Text;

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

  protected:
    void Start() override;
    void Update(float deltaTime) override;

  private:
    void ShowTime();

    Run _own;
    Run* _run = &_own;
    engine::Weak<Night> _night;
    bool _isPause = false;
};
