#pragma once

#include "engine/scene/Component.h"

// The night's scripted event: chosen and announced when a night begins, settled when it ends.
// The events themselves are still to come, so for now a night has none.
class GameEventer : public engine::Component {
  public:
    void StartEvent() {}
    void EndEvent() {}
};
