#pragma once

#include "core/EndingCFG.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// The end of a lost night: the ending's picture and text, a restart, and once a night a continue for an advertisement.
class GameOverPanel : public engine::Component {
  public:
    engine::Ref<engine::Button> ContinueButton;  // optional: without it, restart only

    // Prepares the panel for an ending; one without a description falls back to the default.
    void TrySetCFG(const EndingCFG& /*cfg*/) {}
};
