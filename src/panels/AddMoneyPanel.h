#pragma once

#include "engine/scene/Component.h"

// Money for an advertisement; freezes the night while it is shown.
class AddMoneyPanel : public engine::Component {
  public:
};
