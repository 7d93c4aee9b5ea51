/*
 * Turns a guest's departure into its consequences. CheckedGuest asks RunRules for a verdict from
 * the guest's truth, the door it took, and the treats wanted and given. Ordinary verdicts go
 * through Judged, which changes the run, then the wallet, then broadcasts; the two wrong ones that
 * cost money pass through WrongCase first. A false guest let in goes to GameOver instead. The
 * state belongs to GamePlayController, which must still hold the departed guest and its treat
 * lists when CheckedGuest is called.
 */
#include "night/DoorVerdict.h"

#include "engine/scene/SceneObject.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "night/GamePlayController.h"
#include "panels/GameOverPanel.h"
#include "room/EntryPoint.h"

namespace {

// The wallet's note that tells a verdict's money.
const char* NoteOf(RunRules::Verdict verdict) {
    switch (verdict) {
        case RunRules::Verdict::Invited:
            return "Invited";
        case RunRules::Verdict::BanishedEnemy:
            return "Caught";
        case RunRules::Verdict::MissingTreat:
            return "TreatMissing";
        case RunRules::Verdict::BanishedGuest:
            return "SentAway";
        // Has no note: CheckedGuest sends this verdict to GameOver and never to Judged.
        case RunRules::Verdict::FalseGuestLetIn:
            break;
    }
    return "";
}

}  // namespace

void DoorVerdict::Judged(RunRules::Verdict verdict) {
    const std::int32_t before = _door._run.Money;
    RunRules::Apply(_door._run, verdict, _door._settings.Reward, _door._settings.Forfeit);
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (WalletMB* wallet = root->Refs.Wallet.Get()) {
            wallet->ChangeTextToValue(_door._run.Money);
            // The note carries the change that Apply really made, not the configured sum: money
            // going from 40 to 55 is noted as 15, from 40 to 30 as -10.
            wallet->Note(_door._run.Money - before, NoteOf(verdict));
        }
    }
    const bool rewarded =
        verdict == RunRules::Verdict::Invited || verdict == RunRules::Verdict::BanishedEnemy;
    (rewarded ? _door.TruthAction : _door.WrongAction).Invoke();
}

void DoorVerdict::WrongCase(bool& reproached, const std::vector<CharacterCFG::Monologue>& lines) {
    _door._memoreGuestCallback = nullptr;
    if (_door._refs.CenterPoint) {
        _door._memoreGuestDirection = _door._refs.CenterPoint->GetRect().WorldPosition();
    }
    if (_door._refs.StartPoint) {
        _door.SetPositionGuest(_door._refs.StartPoint->GetRect().WorldPosition());
    }
    // Exactly 5 s left still brings the reproach, 4.9 s does not. The flag is the caller's own,
    // one for missed treats and one for guests wrongly sent away, so having heard one reproach
    // does not silence the other.
    if (!reproached && _door.TimeRemaining() >= 5.0f) {
        _door.StartCharacterFromParty(_door._settings.CharacterSprite, lines, nullptr,
                                      [this] { _door.TrySetNewGuest(); });
        reproached = true;
    } else if (_door.TimeRemaining() > 0.0f) {
        _door.TrySetNewGuest();
    }
}

void DoorVerdict::CheckedGuest(bool isParty) {
    if (!_door._currentCFG) {
        return;
    }
    const RunRules::Verdict verdict = RunRules::Judge(
        _door._currentCFG->IsTrue, isParty, _door._treatTypesToAssign, _door._currentTreats);
    switch (verdict) {
        case RunRules::Verdict::MissingTreat: {
            WrongCase(_door._isWrongTreatCharacter, _door._settings.CandyMonologues);
            Judged(verdict);
            const TreatType treat =
                *RunRules::MissingTreat(_door._treatTypesToAssign, _door._currentTreats);
            const EntryPoint* root = EntryPoint::Instance();
            const TreatsPlateMB* plate = root != nullptr ? root->Refs.TreatsPlate.Get() : nullptr;
            const TreatButtonMB* stack = plate != nullptr ? plate->Stack(treat) : nullptr;
            if (stack != nullptr && stack->Value() > 0) {
                return;  // the player had one to give
            }
            // Counts only misses the player could not help; a plate or stack that is not there
            // counts as having none. With MaxErrorTreat at 3, the third such miss clears
            // _isCanTreats, and DrawTreatRequest then draws no more random requests.
            _door._currentErrorTreat += 1;
            if (_door._currentErrorTreat >= _door._settings.MaxErrorTreat) {
                _door._isCanTreats = false;
            }
            return;
        }
        case RunRules::Verdict::BanishedGuest:
            WrongCase(_door._isWrongGuestCharacter, _door._settings.GuestMonologues);
            Judged(verdict);
            return;
        case RunRules::Verdict::FalseGuestLetIn:
            GameOver(false);
            return;
        case RunRules::Verdict::Invited:
        case RunRules::Verdict::BanishedEnemy:
            Judged(verdict);
            return;
    }
}

void DoorVerdict::GameOver(bool isGopnik) {
    _door._isPlay = false;
    _door._isGameOver = true;
    _door.ClearTheStage();
    EntryPoint* root = EntryPoint::Instance();
    ::GameOverPanel* guestPanel = root != nullptr ? root->Refs.GameOverPanel.Get() : nullptr;
    // The continue is offered once a night, with more than 10 s left; always on the false
    // guest's panel, in the bullies' case too.
    const bool offer = !_door._isResetGameover && _door.TimeRemaining() > 10.0f;
    // Showing the offer uses it up, whether or not the player takes it: a first game over at 25 s
    // offers it, a second at 15 s does not.
    if (offer) {
        _door._isResetGameover = true;
    }
    // Set both ways, so that a button left visible by an earlier offer is hidden again.
    if (guestPanel != nullptr && guestPanel->ContinueButton) {
        guestPanel->ContinueButton->Object().SetActive(offer);
    }
    if (isGopnik) {
        if (root != nullptr && root->Refs.GameOverPanelGopnik) {
            root->Refs.GameOverPanelGopnik->Object().SetActive(true);
        }
        return;
    }
    if (guestPanel != nullptr) {
        if (_door._currentCFG) {
            guestPanel->TrySetCFG(_door._currentCFG->Ending);
        }
        guestPanel->Object().SetActive(true);
    }
}
