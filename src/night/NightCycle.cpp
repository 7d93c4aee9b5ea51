/*
 * Moves the run from night to night by working directly on the door controller's private state.
 * TimeIsOver closes a night: it takes the bullies' demand, then leads to their visit and a game
 * over, to CompleteDay with its results and save, or to Complete with the win. NextDay opens the
 * night that CompleteDay has already counted up to, while RestartDay replays from the last save
 * and Restart begins a new run. Panels and instruments are reached through the EntryPoint and
 * tested first, so a scene without one skips that step.
 */
#include "night/NightCycle.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioPooler.h"
#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "events/GameEventer.h"
#include "hud/ScannerMB.h"
#include "hud/TimerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "night/GamePlayController.h"
#include "panels/CompleteDayPanel.h"
#include "panels/WinPanel.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

void NightCycle::StartShop() {
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.ItemsManager) {
        root->Refs.ItemsManager->ShowBuy();
    }
    if (root != nullptr && root->Refs.AddMoneyButton) {
        root->Refs.AddMoneyButton->SetActive(true);
    }
    _door._isPlay = false;
    // The visit and the guest's move are ended first, then KillAll stops the tweens still running
    // in the rest of the scene.
    _door.ClearTheStage();
    _door.GetEngine().Tweens().KillAll();
    // Writes the wallet's own value back to its text, in case KillAll cut a running count short.
    if (root != nullptr && root->Refs.Wallet) {
        root->Refs.Wallet->SetTextToValue(root->Refs.Wallet->Value());
    }
    // The swing starts after KillAll; started earlier, any tween it uses would be killed with the
    // others.
    if (root != nullptr && root->Refs.SwingingItem) {
        root->Refs.SwingingItem->StartSwing();
    }
}

// Puts the last save back into the run record, the calendar, the treat stacks, the scanner, the
// guest pool and the wallet. RestartDay relies on it to undo what the failed night changed.
void NightCycle::LoadData() {
    EntryPoint* root = EntryPoint::Instance();
    ::SaveLoad* store = root != nullptr ? root->SaveLoad() : nullptr;
    if (store == nullptr) {
        return;  // a scene without the services object: nothing is saved to read
    }
    // A fresh read of the last save, not the record in memory.
    const std::shared_ptr<Progress> stored = store->LoadProgress();
    // A record from outside the run (edited, or from a run of more nights) is brought into it,
    // and so is the record in memory, which the next save writes.
    const std::int32_t nights = std::max(1, _door._settings.DaysSession);
    // Must come before ReadFrom, so the run takes over only values already brought into range.
    // `nights` is at least 1: a DaysSession of 0 still counts as a run of one night.
    for (const std::string& line : stored->Session.BringIntoRun(nights)) {
        _door.GetEngine().Logger().Write(line);
    }
    if (root->Progress()) {
        root->Progress()->Session.BringIntoRun(nights);
    }
    const Session& session = stored->Session;
    _door._run.ReadFrom(session);
    if (_door._refs.CalendarText) {
        // Nights count from 0 and the calendar from 1, so night 2 shows "3". The sum is made in 64
        // bits because adding 1 to the largest 32-bit night would overflow.
        _door._refs.CalendarText->SetText(std::to_string(std::int64_t{_door._run.Night} + 1));
    }
    if (TreatsPlateMB* plate = root->Refs.TreatsPlate.Get()) {
        for (const auto& stack : plate->Buttons) {
            if (!stack) {
                continue;
            }
            const std::string kind = TreatTypeName(stack->Type);
            // Stacks and saved counts are paired by type name, not by position, so their orders
            // may differ.
            const auto saved = std::find_if(session.Treats.begin(), session.Treats.end(),
                                            [&kind](const Treat& t) { return t.Type == kind; });
            if (saved == session.Treats.end()) {
                _door.GetEngine().Logger().Write("no saved count of " + kind +
                                                 " treats; the stack keeps what it has");
                continue;
            }
            stack->Init(saved->Value);
        }
    }
    if (ScannerMB* scanner = root->Refs.Scanner.Get()) {
        scanner->SetValue(session.ScannerValue);
    }
    // The scene usually starts before the guests have loaded: the pool is then filled when the
    // first guest is asked for, and that waits for the last guest to load.
    _door._queue.StartFrom(session.DropoutsGuest, _door._run, _door.GetEngine().Rng());
    _door._isTutorial = stored->Tutor.IsPassed;
    // The night's results are measured from the saved money. This write means the tally has to be
    // reset before LoadData is called, not after.
    _door._run.Tally.StartMoney = session.Gold;
    if (WalletMB* wallet = root->Refs.Wallet.Get()) {
        wallet->SetTextToValue(session.Gold);
    }
}

// Ends the run with the win panel. The night index stays on the last night, and TimeIsOver has
// already stopped play.
void NightCycle::Complete() {
    _door.ClearTheStage();
    if (_door._refs.GameEventer) {
        _door._refs.GameEventer->EndEvent();
    }
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.WinPanel) {
        root->Refs.WinPanel->Object().SetActive(true);
    }
}

void NightCycle::TimeIsOver() {
    if (_door._isGuestInterferes) {
        return;  // the guest sent to the door keeps the night going until it has left
    }
    // Play stops even after a game over; the return below then keeps the bullies and the results
    // from following it.
    _door._isPlay = false;
    if (_door._isGameOver) {
        return;
    }
    _door.NightAction.Invoke(Night::News::NightEnded);
    EntryPoint* root = EntryPoint::Instance();
    WalletMB* wallet = root != nullptr ? root->Refs.Wallet.Get() : nullptr;
    // The bullies depend on the wallet being in the scene: without one nothing is taken and the
    // night goes on to its results or the win.
    if (wallet != nullptr) {
        const std::int32_t demand = BullyDemand();
        const bool broke = RunRules::TakeBullies(_door._run, _door._settings.BullyMoney);
        // The tally and the wallet's note both use the full demand, also when the player turns out
        // to be broke. A demand of 40 is tallied as 40 and noted as -40.
        _door._run.Tally.BulliesTook = demand;
        wallet->ChangeTextToValue(_door._run.Money);
        wallet->Note(-demand, "Bullies");
        if (broke) {
            _door.ClearTheStage();
            // The game over is passed as the callback for the end of the lines, so it comes once
            // the bullies have spoken; nothing is set for the end of their walk. The return below
            // leaves the night uncounted and unsaved.
            _door.StartCharacterFromExit(
                _door._settings.GopniksSprite, _door._settings.GopniksMonologues,
                [this] { _door._verdict.GameOver(true); }, nullptr);
            return;
        }
    }
    if (!RunRules::IsLastNight(_door._run, _door._settings.DaysSession)) {
        CompleteDay();
    } else {
        Complete();  // the last night is not saved: a continue replays it
    }
}

// Both the labels and the charge in TimeIsOver ask here, so the amount shown at the start of a
// night is the one tallied at its end.
std::int32_t NightCycle::BullyDemand() const {
    return RunRules::BullyDemand(_door._run.Night, _door._settings.BullyMoney);
}

void NightCycle::ShowBullyDemand() {
    for (const auto& label : _door._refs.BullyTexts) {
        if (label) {
            // Shown as a loss: a demand of 40 reads "-40".
            label->SetText(std::to_string(-BullyDemand()));
        }
    }
}

// Closes a night that is not the last. The order matters: the night is counted up, the session
// filled, the results shown, the tally emptied and the save written at the end.
void NightCycle::CompleteDay() {
    // Counted up before WriteTo, so the save holds the night to play next. After night 2 the run
    // and the save say 3, and the calendar shows "4".
    _door._run.Night = RunRules::Sum(_door._run.Night, 1);
    if (_door._refs.GameEventer) {
        _door._refs.GameEventer->EndEvent();
    }
    EntryPoint* root = EntryPoint::Instance();
    _door.ClearTheStage();
    // Without a root the night has still moved on, but there are no results to show and nothing to
    // save to.
    if (root == nullptr) {
        return;
    }
    _door.ClearTheDoor();
    ::Progress* progress = root->Progress().get();
    if (progress != nullptr) {
        ::Session& session = progress->Session;
        // Fills only the session in memory; SaveProgress at the end stores it, by then with the
        // treat counts below.
        _door._run.WriteTo(session);
        const TreatsPlateMB* plate = root->Refs.TreatsPlate.Get();
        for (Treat& entry : session.Treats) {
            // A saved name that matches no treat type gives no kind, and so no stack; the entry
            // keeps its old count and is logged.
            const std::optional<TreatType> kind = TreatTypeFromName(entry.Type);
            const TreatButtonMB* stack = plate != nullptr && kind ? plate->Stack(*kind) : nullptr;
            if (stack != nullptr) {
                entry.Value = stack->Value();
            } else {
                _door.GetEngine().Logger().Write("no treat stack for the saved " + entry.Type +
                                                 " treats; their count stays as saved");
            }
        }
    }
    if (_door._refs.CalendarText) {
        _door._refs.CalendarText->SetText(std::to_string(std::int64_t{_door._run.Night} + 1));
    }
    // Has to be set before SetInfo, which hands this tally to the panel.
    _door._run.Tally.EndMoney = _door._run.Money;
    if (::CompleteDayPanel* panel = root->Refs.CompleteDayPanel.Get()) {
        panel->SetInfo(_door._run.Tally);
        panel->Object().SetActive(true);
    }
    // The panel stops the wallet's count where it stood: the top bar shows the money it tells.
    if (WalletMB* wallet = root->Refs.Wallet.Get()) {
        wallet->SetTextToValue(_door._run.Money);
    }
    _door._currentErrorTreat = 0;
    _door._isCanTreats = true;
    // Emptied only after the panel has been given the night's figures.
    _door._run.Tally = ::Statistics{};
    if (root->SaveLoad() != nullptr) {
        root->SaveLoad()->SaveProgress();
    }
}

// Opens the night that `_run.Night` already names; the index is not changed here.
void NightCycle::NextDay() {
    _door._run.Tally = ::Statistics{};
    _door.NightAction.Invoke(Night::News::NightStarted);  // the timer starts the night's time
    EntryPoint* root = EntryPoint::Instance();
    _door._isResetGameover = false;
    _door._isPlay = true;
    if (root != nullptr && root->Refs.ItemsManager) {
        root->Refs.ItemsManager->HideBuy();
    }
    if (root != nullptr && root->Refs.AddMoneyButton) {
        root->Refs.AddMoneyButton->SetActive(true);
    }
    if (root != nullptr && root->Refs.Wallet) {
        // Read from the wallet at this moment, so money spent before the night starts stays out of
        // its results. It must follow the tally's reset above, which would wipe it.
        _door._run.Tally.StartMoney = root->Refs.Wallet->Value();
    }
    if (_door._refs.StartPoint) {
        _door.SetPositionGuest(_door._refs.StartPoint->GetRect().WorldPosition());
    }
    ShowBullyDemand();
    // The content check makes sure every night has its character.
    const std::size_t night = static_cast<std::size_t>(std::max(0, _door._run.Night));
    static const CharacterCFG nobody;
    // A night past the end of the list gets the empty character: with 3 characters, nights 0 to 2
    // have their own and night 3 gets `nobody`. That one is static, so the reference stays valid
    // after this call.
    const CharacterCFG& character =
        night < _door._characterCFGs.size() ? _door._characterCFGs[night] : nobody;
    // The first guest and the night's event wait in the callback for the end of the walk back, so
    // they never overlap with the character. Ending the visit early drops the callback, and
    // neither is then started from here.
    _door.StartCharacterFromParty(character.Sprite, character.Monologues, nullptr, [this] {
        _door.TrySetNewGuest();
        if (_door._refs.GameEventer) {
            _door._refs.GameEventer->StartEvent();
        }
    });
    _door._isWrongTreatCharacter = false;
    _door._isWrongGuestCharacter = false;
    if (root != nullptr && root->Refs.TreatsPlate) {
        for (const auto& stack : root->Refs.TreatsPlate->Buttons) {
            if (stack) {
                stack->InitAdvertisementButton();
            }
        }
    }
    if (root != nullptr && root->Refs.SwingingItem) {
        root->Refs.SwingingItem->StartSwing();
    }
}

// Replays the night from the last save. Unlike NextDay it calls a guest straight away, without the
// night character's visit.
void NightCycle::RestartDay() {
    _door.ClearTheStage();
    _door.NightAction.Invoke(Night::News::NightStarted);  // the timer starts the night's time
    // Reset before LoadData, which writes the start money into the new tally.
    _door._run.Tally = ::Statistics{};
    LoadData();
    _door._isGameOver = false;
    _door._isPlay = true;
    _door._currentErrorTreat = 0;
    _door._isCanTreats = true;
    _door._isResetGameover = false;
    _door.TrySetNewGuest();
}

// Starts a new run at night 0, taking money, treats and scanner value from the settings where
// LoadData takes them from the save.
void NightCycle::Restart() {
    _door.ClearTheStage();
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.Timer) {
        root->Refs.Timer->Refresh();
    }
    if (root != nullptr && root->SaveLoad() != nullptr) {
        root->SaveLoad()->ResetSessionProgress();
    }
    _door._isGameOver = false;
    _door._isPlay = true;
    _door._isResetGameover = false;
    _door._run.Night = 0;
    if (_door._refs.CalendarText) {
        _door._refs.CalendarText->SetText("1");
    }
    _door._currentErrorTreat = 0;
    _door._isCanTreats = true;
    if (root != nullptr && root->Refs.Wallet) {
        root->Refs.Wallet->ChangeTextToValue(_door._settings.StartMoney);
    }
    if (root != nullptr && root->Refs.TreatsPlate) {
        for (const auto& stack : root->Refs.TreatsPlate->Buttons) {
            if (stack) {
                stack->Init(_door._settings.StartTreats);
            }
        }
    }
    if (root != nullptr && root->Refs.Scanner) {
        root->Refs.Scanner->SetValue(_door._settings.StartScannerValue);
    }
    // Empties the list in memory too, so it agrees with the empty one given to StartFrom below.
    if (root != nullptr && root->Progress()) {
        root->Progress()->Session.DropoutsGuest.clear();
    }
    // A new run's pool is every guest; the first guest waits for the last to load.
    _door._queue.StartFrom({}, _door._run, _door.GetEngine().Rng());
    _door.TrySetNewGuest();
    // Reset before the start money is set below; the other way round the results would lose it.
    _door._run.Tally = ::Statistics{};
    // The first night's results count from the start money, not from nothing.
    _door._run.Tally.StartMoney = _door._settings.StartMoney;
    // The demand depends on the night, so the labels are refreshed only after the index is back at
    // 0.
    ShowBullyDemand();
}

// Ends the tutorial: the guests still waiting are dropped and the timer is set going.
void NightCycle::EndTutor() {
    _door._isTutorial = true;
    _door._queue.Clear();
    if (GuestMB* guest = _door._refs.CurrentGuest.Get()) {
        // Stops the guest's figure where it is, leaving the tweens of other objects running,
        // unlike KillAll in StartShop.
        _door.GetEngine().Tweens().KillTarget(&guest->Object());
    }
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.Timer) {
        root->Refs.Timer->SetPlay();
    }
}
