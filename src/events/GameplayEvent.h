#pragma once

#include <cstdint>
#include <string>

#include "core/CharacterCFG.h"
#include "engine/scene/ActionList.h"

namespace engine {
class FieldVisitor;
}

// One scripted event of a night: the night it runs on, the character who announces it, what its
// start and its end show, hide or call, and the money it is settled with.
class GameplayEvent {
  public:
    std::int32_t Day = 0;  // the night, counted from 1 as the calendar shows it
    CharacterCFG Character;
    engine::ActionList StartEvent;  // run when the announcing character has finished speaking
    engine::ActionList EndEvent;    // run once the event has been settled
    std::int32_t Reward = 10;       // added when it is settled as won
    std::int32_t Forfeit = 5;       // taken when it is settled as lost
    // The wallet's notes that tell the reward and the forfeit (MoneyNotes' reasons).
    std::string RewardNote = "EventWon";
    std::string ForfeitNote = "EventLost";
    // How it is settled; the events' own objects overwrite it through the director.
    bool IsWin = true;

    // Day and Character are required; the rest keep their values above when left out.
    void Describe(engine::FieldVisitor& f);
};
