#pragma once

#include "core/Statistics.h"
#include "engine/scene/Component.h"

// The night's results: which night is over, its tally, and the way on to the shop, with the earnings doubled for an advertisement.
class CompleteDayPanel : public engine::Component {
  public:
    // Fills the panel for the night that has just ended.
    void SetInfo(const ::Statistics& /*statistics*/) {}
};
