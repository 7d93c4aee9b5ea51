#pragma once

#include <cstdint>

class GamePlayController;

// The night cycle of the door: the saved session read into the run, a night's start with its
// own character, the time up with the bullies' demand, the results and the save, the win after
// the last night, and a night or a whole run started again.
class NightCycle {
  public:
    explicit NightCycle(GamePlayController& door) : _door(door) {}
    NightCycle(const NightCycle&) = delete;
    NightCycle& operator=(const NightCycle&) = delete;

    // Reads the last save into the run and the instruments.
    void LoadData();
    // Between nights: the shop is open and play stands still.
    void StartShop();
    void NextDay();
    void RestartDay();
    void Restart();
    void EndTutor();
    // Once the night's time is up and no guest is at the door: the bullies take their demand,
    // then the results, or the win after the last night.
    void TimeIsOver();
    void ShowBullyDemand();

  private:
    // The bullies' demand at the end of this night.
    std::int32_t BullyDemand() const;
    void CompleteDay();
    // The last night is over: the night's event is settled and the win panel shows.
    void Complete();

    GamePlayController& _door;
};
