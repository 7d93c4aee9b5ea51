#pragma once

#include "engine/scene/Component.h"

// Freezes the night while it is shown.
class PauseMenu : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};
