#pragma once

#include "engine/scene/Component.h"

// The tap surface shown while a visiting character speaks; each tap advances its lines.
class CharacterPanel : public engine::Component {
  public:
};
