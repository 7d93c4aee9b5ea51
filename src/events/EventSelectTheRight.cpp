/*
 * Judges each press of the pick button against the guest at the door, and pays, plays a sound and
 * flies an award picture when the kind is right. Awake starts reading the event's own guest while
 * OnEnable asks for it to be queued, and whichever happens last does the insertion. News of a new
 * guest enables the button and GuestCheck disables it, so a guest is judged once. ResetAward
 * returns the award picture to rest after a flight, on disabling and on destruction.
 */
#include "events/EventSelectTheRight.h"

#include <algorithm>
#include <utility>

#include "audio/AudioPooler.h"
#include "core/GuestLibrary.h"
#include "core/GuestMB.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "events/GuestFileField.h"
#include "events/GuestTypesField.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"
#include "save/Access.h"

void EventSelectTheRight::Describe(engine::FieldVisitor& f) {
    GuestTypesField types(Types);
    f.Field("Types", types);
    f.Field("Button", Button);
    f.Field("Award", Award);
    f.Field("MinIndex", MinIndex);
    f.Field("MaxIndex", MaxIndex);
    f.Field("IsOne", IsOne);
    f.Field("MoveDuration", MoveDuration);
    f.Field("MoveCurve", MoveCurve);
    GuestFileField guest(_guestRef);
    // Only the file reference is handled here; Awake reads the guest itself from it.
    f.Field("GuestCFG", guest, engine::Need::Required);
    f.Field("AwardView", AwardView);
    f.Field("Image", Image);
}

void EventSelectTheRight::CheckAuthored(std::vector<std::string>& problems) const {
    // The upper bound is excluded: 1 and 5 draw from 1 to 4, while equal bounds leave nothing to
    // draw from.
    if (MaxIndex <= MinIndex) {
        problems.push_back("MaxIndex: " + std::to_string(MaxIndex) + " is not above MinIndex " +
                           std::to_string(MinIndex) +
                           ", so the guest's queue position is no draw at all");
    }
    if (Types.empty()) {
        problems.push_back("Types: no guest kind is given, so every pick would be wrong");
    }
    if (MoveDuration < 0.0f) {
        problems.push_back("MoveDuration: a flight cannot take " + std::to_string(MoveDuration) +
                           " s");
    }
}

void EventSelectTheRight::DescribeState(engine::Json& state) const {
    state["buttonEnabled"] = Button && Button->Enabled();
    state["finished"] = _isFinished;
    state["imageShown"] = Image && Image->Enabled();
    state["guest"] = _guestCFG ? engine::Json(_guestCFG->ID) : engine::Json(nullptr);
}

void EventSelectTheRight::Awake() {
    OnClick(Button.Get(), [this] { GuestCheck(); });
    if (_guestRef.empty()) {
        return;
    }
    GuestLibrary::LoadAsync(
        GetEngine(), _guestRef,
        [this, life = std::weak_ptr<bool>(Life())](GuestLibrary::Guest guest) {
            // The read may finish after this component is gone, so the life flag is tested before
            // any member is touched.
            if (const auto alive = life.lock(); !alive || !*alive) {
                return;
            }
            _guestCFG = std::move(guest);
            // OnDisable clears _insertPending, so a guest that arrives while the event is hidden
            // is only stored, and the next OnEnable inserts it.
            if (_insertPending && IsActiveAndEnabled()) {
                InsertEventGuest();
            }
        },
        [&audio = GetEngine().Audio()](const std::string& clip) { return audio.LoadClip(clip); });
}

void EventSelectTheRight::OnEnable() {
    if (Night* controller = EntryPoint::Controller()) {
        const std::function<void()> enable = WhileAlive([this] { SetEnabledButton(); });
        _newGuest = controller->NightAction.Connect([enable](Night::News news) {
            // Other kinds of news leave the button as it is.
            if (news == Night::News::NewGuest) {
                enable();
            }
        });
    }
    InsertEventGuest();
    if (Image) {
        Image->SetEnabled(true);
    }
}

void EventSelectTheRight::OnDisable() {
    _newGuest.Disconnect();
    _insertPending = false;
    ResetAward();
}

void EventSelectTheRight::OnDestroy() {
    _newGuest.Disconnect();
    ResetAward();
}

void EventSelectTheRight::InsertEventGuest() {
    Night* controller = EntryPoint::Controller();
    if (!_guestCFG) {
        // Without a file reference no guest will ever arrive, so nothing is left pending.
        _insertPending = !_guestRef.empty();  // still being read
        return;
    }
    _insertPending = false;
    // The pending flag is already cleared, so without a controller this request is dropped; the
    // next OnEnable makes a new one.
    if (controller == nullptr) {
        return;
    }
    // An empty range draws MinIndex.
    const std::int32_t index = GetEngine().Rng().Range(MinIndex, MaxIndex);
    controller->InsertGuests(_guestCFG, index);
}

void EventSelectTheRight::SetEnabledButton() {
    // After a right pick has finished an IsOne event, new guests no longer enable the button.
    if (!_isFinished && Button) {
        Button->SetEnabled(true);
    }
}

void EventSelectTheRight::GuestCheck() {
    Night* controller = EntryPoint::Controller();
    const GuestCFG* guest = controller != nullptr ? controller->CurrentGuest().get() : nullptr;
    EntryPoint* root = EntryPoint::Instance();
    AudioPooler* audio = root != nullptr ? root->Refs.AudioPooler.Get() : nullptr;
    // A missing controller or an empty door counts as a wrong pick.
    const bool right =
        guest != nullptr && std::find(Types.begin(), Types.end(), guest->Type) != Types.end();
    if (right) {
        // Payment comes before the checks on the views, so a right pick is paid even when no
        // flight can be shown.
        if (WalletMB* wallet = root != nullptr ? root->Refs.Wallet.Get() : nullptr) {
            wallet->Add(Award, "Star");
        }
        if (audio != nullptr) {
            audio->TruthPlay();
        }
        const GuestMB* view = controller->CurrentGuestView();
        if (AwardView && view != nullptr && view->View) {
            engine::TweenRegistry& tweens = GetEngine().Tweens();
            // A flight still running from an earlier pick is ended first, so that two tweens never
            // move the same object.
            tweens.KillTarget(AwardView.Get());
            AwardView->SetActive(true);
            Own(tweens.MoveTo(*AwardView, view->View->Object().GetRect().WorldPosition(),
                              Access::Flight(MoveDuration)))
                .SetEase(MoveCurve)
                .OnComplete([this] { ResetAward(); });
        }
        // This stands outside the flight's condition: the event finishes whether or not the award
        // could fly.
        if (IsOne) {
            _isFinished = true;
            if (Image) {
                Image->SetEnabled(false);
            }
        }
    } else if (audio != nullptr) {
        audio->WrongPlay();  // no penalty
    }
    if (Button) {
        Button->SetEnabled(false);  // until the next guest
    }
}

void EventSelectTheRight::ResetAward() {
    engine::SceneObject* award = AwardView.Get();
    if (award == nullptr) {
        return;
    }
    // The flight is killed before the position is set, since a running tween would move the award
    // away again. World positions are used because the award and this object may have different
    // parents.
    GetEngine().Tweens().KillTarget(award);
    award->SetActive(false);
    award->GetRect().SetWorldPosition(Object().GetRect().WorldPosition());
}
