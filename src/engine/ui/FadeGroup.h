#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Multiplies its alpha into everything below it and says whether that subtree takes touches.
class FadeGroup : public Component {
  public:
    float alpha = 1.0f;
    bool takesTouches = true;
};

}  // namespace engine
