#pragma once

#include "engine/scene/Component.h"

// The decoration that swings over the door. Its swing is still to come, so for now it hangs still.
class SwingingItem : public engine::Component {
  public:
    void StartSwing() {}
};
