/*
 * Picks the night's scripted event, has a character announce it and later settles it with money.
 * StartEvent stores an index into _events that the win and error reports, EndEvent and the state
 * dump then read, so without a chosen event those reports do nothing. WinEvent and ErrorEvent set
 * the outcome and hand over to EndEvent, which pays or takes and then runs the end list. Once
 * _isEnd is set, no further call settles the event until the next StartEvent.
 */
#include "events/GameEventer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "hud/MoneyNotes.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"

void GameEventer::Describe(engine::FieldVisitor& f) {
    f.Field("_gamePlayController", _gamePlayController);
    f.Records("_events", _events);
    f.Operation("WinEvent", [this] { WinEvent(); });
    f.Operation("ErrorEvent", [this] { ErrorEvent(); });
}

void GameEventer::CheckAuthored(std::vector<std::string>& problems) const {
    const Night* controller = _gamePlayController.Get();
    // With no controller the run's length is unknown; the 0 is then unused, because the last-night
    // check below also tests the pointer.
    const std::int32_t nights = controller != nullptr ? controller->Settings().DaysSession : 0;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        for (const auto& [field, note] : {std::pair{"RewardNote", &_events[i].RewardNote},
                                          std::pair{"ForfeitNote", &_events[i].ForfeitNote}}) {
            const auto& reasons = MoneyNotes::Reasons;
            if (std::find(std::begin(reasons), std::end(reasons), *note) == std::end(reasons)) {
                problems.push_back("_events[" + std::to_string(i) + "]." + field + ": '" + *note +
                                   "' is no note of the wallet's");
            }
        }
        const std::string at = "_events[" + std::to_string(i) + "].Day: ";
        const std::int32_t day = _events[i].Day;
        if (day < 1) {
            problems.push_back(
                at + std::to_string(day) +
                " is no night: nights are counted from 1, so the event would never run");
            continue;
        }
        if (controller != nullptr && day > nights) {
            problems.push_back(at + "night " + std::to_string(day) +
                               " is past the run's last night, " + std::to_string(nights) +
                               ", so the event would never run");
            continue;
        }
        // Only earlier events are searched, so the later one of a pair is reported. With days 2,
        // 3, 2 the third event names _events[0], and the break keeps it to one report.
        for (std::size_t j = 0; j < i; ++j) {
            if (_events[j].Day == day) {
                problems.push_back(at + "night " + std::to_string(day) +
                                   " already has the event _events[" + std::to_string(j) +
                                   "]; only the first of a night runs");
                break;
            }
        }
    }
}

void GameEventer::DescribeState(engine::Json& state) const {
    const GameplayEvent* current = CurrentEvent();
    state["event"] = current != nullptr ? engine::Json(current->Day) : engine::Json(nullptr);
    state["settled"] = _isEnd;
    state["isWin"] = current != nullptr ? engine::Json(current->IsWin) : engine::Json(nullptr);
}

const GameplayEvent* GameEventer::CurrentEvent() const {
    // Both ends are checked: -1 means no event, and Events() hands out the list for changes, so a
    // stored index could lie past its end.
    return _currentEvent >= 0 && static_cast<std::size_t>(_currentEvent) < _events.size()
               ? &_events[static_cast<std::size_t>(_currentEvent)]
               : nullptr;
}

GameplayEvent* GameEventer::Current() {
    // The cast only takes off the const that as_const put on; the event lives in this object's own
    // non-const vector.
    return const_cast<GameplayEvent*>(std::as_const(*this).CurrentEvent());
}

void GameEventer::StartEvent() {
    _isEnd = false;
    Night* controller = _gamePlayController.Get();
    _currentDay = controller != nullptr ? controller->CurrentDay() : -1;
    _currentEvent = -1;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // The controller counts nights from 0 and the events from 1, so CurrentDay 0 picks the
        // event with Day 1.
        if (_events[i].Day == _currentDay + 1) {
            _currentEvent = static_cast<std::int32_t>(i);
            break;  // of two events for one night only the first runs
        }
    }
    const GameplayEvent* event = CurrentEvent();
    if (event == nullptr || controller == nullptr) {
        return;
    }
    // The list of the event announced, even should another be chosen before the lines end.
    const std::size_t chosen = static_cast<std::size_t>(_currentEvent);
    // The callback keeps the index and looks the event up when the speech ends, so _events must
    // not become shorter in the meantime.
    controller->StartCharacterFromExit(
        event->Character.Sprite, event->Character.Monologues,
        WhileAlive([this, chosen] { _events[chosen].StartEvent.Run(); }), nullptr);
}

void GameEventer::EndEvent() {
    GameplayEvent* event = Current();
    if (_isEnd || event == nullptr) {
        return;
    }
    // Set before the money and the end list, so that an action there which reports success or
    // failure comes back here and stops at the check above.
    _isEnd = true;
    EntryPoint* root = EntryPoint::Instance();
    // With no wallet only the money is skipped; the event still counts as settled and its end list
    // runs.
    WalletMB* wallet = root != nullptr ? root->Refs.Wallet.Get() : nullptr;
    if (event->IsWin) {
        GetEngine().Logger().Write("EndEvent Reward " + std::to_string(event->Reward));
        if (wallet != nullptr) {
            wallet->Add(event->Reward, event->RewardNote);
        }
    } else if (wallet != nullptr) {
        wallet->Take(event->Forfeit, event->ForfeitNote);  // the money may go below zero
    }
    event->EndEvent.Run();
}

void GameEventer::WinEvent() {
    if (GameplayEvent* event = Current()) {
        // Written before the call, because EndEvent chooses between reward and forfeit by it. When
        // EndEvent is called directly, IsWin decides as it stands.
        event->IsWin = true;
        EndEvent();
    }
}

void GameEventer::ErrorEvent() {
    if (GameplayEvent* event = Current()) {
        event->IsWin = false;
        EndEvent();
    }
}
