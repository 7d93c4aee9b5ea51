#pragma once

#include "engine/scene/Component.h"

// The ad service's place on the services object; advertising operations are added with the
// ad provider.
class AdController : public engine::Component {
  public:
    // Advertising switched off (--no-ads): rewards are granted at once, nothing is shown.
    bool noAds = false;
};
