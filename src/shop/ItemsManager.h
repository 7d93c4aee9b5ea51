#pragma once

#include "engine/scene/Component.h"

// The decoration shop between nights: opens and closes the shop's controls and starts the next
// night from its button.
class ItemsManager : public engine::Component {
  public:
    void ShowBuy() {}
    void HideBuy() {}
};
