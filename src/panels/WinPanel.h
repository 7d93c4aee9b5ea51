#pragma once

#include "engine/scene/Component.h"

// Shown after the last night: play a new run or go to the menu.
class WinPanel : public engine::Component {
  public:
};
