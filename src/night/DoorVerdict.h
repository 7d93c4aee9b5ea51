#pragma once

#include <vector>

#include "core/CharacterCFG.h"
#include "core/RunRules.h"

class GamePlayController;

// The door's verdicts: the guest who has just left the door is judged by the run's rules, the
// money and the tally change, a wrong decision brings the reproach (once a night) and a false
// guest let in ends play with its game over.
class DoorVerdict {
  public:
    explicit DoorVerdict(GamePlayController& door) : _door(door) {}
    DoorVerdict(const DoorVerdict&) = delete;
    DoorVerdict& operator=(const DoorVerdict&) = delete;

    // The verdict on the guest that has just left the door (let in or sent away).
    void CheckedGuest(bool isParty);
    // Stops play for a game over and shows its panel: the bullies' (`isGopnik`), or the false
    // guest's with its ending and, once a night with more than 10 s left, the continue.
    void GameOver(bool isGopnik);

  private:
    // A verdict's money and tally on the run, the wallet counting to it, and its broadcast.
    void Judged(RunRules::Verdict verdict);
    // A wrong decision: the guest's move is forgotten and it stands at the start point; the
    // reproach comes the first time in a night with time for it, else the next guest at once.
    void WrongCase(bool& reproached, const std::vector<CharacterCFG::Monologue>& lines);

    GamePlayController& _door;
};
