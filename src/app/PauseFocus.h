#pragma once

#include "engine/event/Broadcast.h"
#include "engine/scene/Component.h"

// Stops the game's clock and sound while the application is out of focus, and brings them back.
class PauseFocus : public engine::Component {
  public:
    void Construct() {}
    void Pause();
    void Resume();
    bool IsPaused() const { return _isPaused; }

    float _timeScale = 0.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Broadcast<bool>::Token _focusToken = 0;
    bool _isPaused = false;
};
