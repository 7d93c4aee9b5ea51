#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Night.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "events/GameplayEvent.h"

class Night;

// The night's scripted event: chosen and announced when a night begins, settled exactly once,
// when one of its objects reports success or failure or at the latest when the night ends.
class GameEventer : public engine::Component {
  public:
    // Chooses the first event of the beginning night and has its character announce it; the
    // event's start list runs when the character has finished speaking.
    void StartEvent();
    // Settles the current event once: its reward or forfeit, then its end list.
    void EndEvent();
    // What the events' objects report through authored action lists.
    void WinEvent();
    void ErrorEvent();

    // The event chosen by the last StartEvent, or null.
    const GameplayEvent* CurrentEvent() const;
    bool IsEnd() const { return _isEnd; }
    std::int32_t CurrentDay() const { return _currentDay; }
    std::vector<GameplayEvent>& Events() { return _events; }

    void Describe(engine::FieldVisitor& f) override;
    // Each event needs a night of the run, and a night at most one event.
    void CheckAuthored(std::vector<std::string>& problems) const override;
    // For the scripted dump: the current event's night, whether it is settled and how.
    void DescribeState(engine::Json& state) const override;

  private:
    GameplayEvent* Current();

    engine::Ref<Night> _gamePlayController;  // the session controller
    std::vector<GameplayEvent> _events;
    std::int32_t _currentDay = -1;
    bool _isEnd = false;
    std::int32_t _currentEvent = -1;  // index into _events; -1 for none
};
