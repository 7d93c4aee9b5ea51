#pragma once

#include "engine/scene/Component.h"

// Stops the game's clock and sound while the application is out of focus, and brings them back.
class PauseFocus : public engine::Component {
  public:
    void Construct() {}
    void Pause();
    void Resume();
    bool IsPaused() const { return _isPaused; }
    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;

  private:
    bool _isPaused = false;
};
