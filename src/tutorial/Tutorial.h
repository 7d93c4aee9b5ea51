#pragma once

#include <memory>
#include <vector>

#include "core/CharacterCFG.h"
#include "core/GuestCFG.h"
#include "engine/scene/Component.h"

// The guided first night: steps through its authored hints, each ended by one of its buttons or
// by itself after a delay, then marks itself passed and brings in the closing character.
class Tutorial : public engine::Component {
  public:
    std::vector<std::shared_ptr<const GuestCFG>> CFGs;  // the tutorial's own guests
    CharacterCFG TutorCharacter;                        // speaks before the first step
    CharacterCFG EndCharacter;                          // speaks after the last step

    // Starts the current step.
    void Init() {}
};
