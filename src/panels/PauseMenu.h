#pragma once

#include "engine/scene/Component.h"

// Freezes the night while it is shown; closed, it lets the voice and the steps that the pause
// stopped go on.
class PauseMenu : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
