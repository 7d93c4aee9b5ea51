/*
 * Shows whether the guest at the door is true, for a charge or for a watched advertisement. The
 * charges live in the run that `_run` points to, the component's own until ShowRun or Follow sets
 * another. Follow resets the scanner when a guest arrives and puts out the signals when the guest
 * leaves. TryScan spends a charge and locks its button until the next Refresh, Scan leads to the
 * same verdict through OnScan, and BuyValue adds a charge and copies the count into the saved
 * session.
 */
#include "hud/ScannerMB.h"

#include <memory>
#include <string>

#include "ads/AdController.h"
#include "core/Night.h"
#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/io/Json.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "save/Session.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void ScannerMB::Describe(engine::FieldVisitor& fields) {
    fields.Field("TrueSignal", TrueSignal);
    fields.Field("FalseSignal", FalseSignal);
    fields.Field("ValueText", ValueText);
    fields.Field("BuyButton", BuyButton);
    fields.Field("ScanButton", ScanButton);
    fields.Field("Button", Button);
    fields.Field("Price", Price);
    fields.Field("PriceText", PriceText);
    fields.Field("ScanAnimator", ScanAnimator);
    fields.Operation("Refresh", [this] { Refresh(); });
    fields.Operation("Clear", [this] { Clear(); });
    fields.Operation("TryScan", [this] { TryScan(); });
    fields.Operation("Scan", [this] { Scan(); });
    fields.Operation("BuyValue", [this] { BuyValue(); });
}

void ScannerMB::DescribeState(engine::Json& state) const {
    state["value"] = _run->ScannerCharges;
}

void ScannerMB::Follow(Night& night) {
    _night = &night;
    ShowRun(night.Run());
    Listen(night.NightAction, [this](Night::News news) {
        if (news == Night::News::GuestAtDoor) {
            Refresh();
        } else if (news == Night::News::GuestLeft) {
            // The scan button is left as it is: a spent scan stays locked until the next guest
            // arrives.
            Clear();
        }
    });
}

void ScannerMB::Start() {
    Refresh();
    OnClick(Button.Get(), [this] { TryScan(); });
    OnClick(BuyButton.Get(), [this] { BuyValue(); });
    OnClick(ScanButton.Get(), [this] { Scan(); });
    if (PriceText) {
        PriceText->SetText(std::to_string(Price));
    }
}

// Goes through Refresh, so setting the count also puts out a lit signal and unlocks the scan
// button.
void ScannerMB::SetValue(std::int32_t value) {
    _run->ScannerCharges = value;
    Refresh();
}

void ScannerMB::Refresh() {
    SetShown(TrueSignal, false);
    SetShown(FalseSignal, false);
    if (Button) {
        Button->interactable = true;
    }
    ShowValue();
}

void ScannerMB::Clear() {
    SetShown(TrueSignal, false);
    SetShown(FalseSignal, false);
}

void ScannerMB::ShowValue() {
    if (ValueText) {
        // No charges show as an empty label, not as "0"; three show as "3".
        ValueText->SetText(Value() > 0 ? std::to_string(Value()) : std::string());
    }
}

void ScannerMB::ShowVerdict() {
    const Night* night = _night.Get();
    // Without a night, a running game or a guest the result is false and the false signal lights.
    // Callers therefore check IsGuestAtDoor before they come here.
    const bool isTrue = night != nullptr && night->IsPlay() && night->CurrentGuest() != nullptr &&
                        night->CurrentGuest()->IsTrue;
    SetShown(TrueSignal, isTrue);
    SetShown(FalseSignal, !isTrue);
}

void ScannerMB::PlayAnimation() {
    if (!ScanAnimator) {
        return;
    }
    // The object is switched on before its animation is started.
    ScanAnimator->Object().SetActive(true);
    // The scanning animation is the animator's default state, or its first one.
    engine::Animator& animator = *ScanAnimator;
    // Play reports whether the state could be played; on false the first listed state is tried,
    // and with no states nothing plays.
    if (!animator.Play(animator.defaultState) && !animator.states.empty()) {
        animator.Play(animator.states.front().name);
    }
}

bool ScannerMB::IsGuestAtDoor() const {
    const Night* night = _night.Get();
    return night != nullptr && night->IsGuestAtDoor();
}

void ScannerMB::TryScan() {
    // Only a guest standing at the door can be scanned: an empty doorway, or one the host holds,
    // would show the verdict of a guest who has left, or of none, for a charge.
    if (_run->ScannerCharges <= 0 || !IsGuestAtDoor()) {
        return;
    }
    ShowVerdict();
    // The count drops before ShowValue reads it: a scan with 3 charges leaves "2" on the label,
    // and one with the last charge leaves it empty.
    _run->ScannerCharges -= 1;
    ShowValue();
    if (Button) {
        // This lock keeps it to one charged scan per guest; Refresh lifts it.
        Button->interactable = false;
    }
    PlayAnimation();
}

// Takes no charge and leaves the charged scan's button alone, so it works with an empty scanner
// too.
void ScannerMB::Scan() {
    GetEngine().Logger().Write("реклама за вознаграждение");
    if (AdController* ads = AdController::OfServices()) {
        // The reward may come after this scanner is gone; then it does nothing.
        ads->ShowRewarded(WhileAlive([this] { OnScan(); }));
    }
}

void ScannerMB::OnScan() {
    // Checked again at the reward, since the guest may have left while the advertisement ran.
    if (!IsGuestAtDoor()) {
        return;
    }
    ShowVerdict();
    PlayAnimation();
}

void ScannerMB::BuyValue() {
    EntryPoint* root = EntryPoint::Instance();
    if (root == nullptr) {
        return;
    }
    if (_run->ScannerCharges >= Session::MaxScannerValue) {
        return;  // full: nothing to buy, nothing paid
    }
    // The charge is added inside the callback, so the count changes when Buy runs it and not on
    // the tap itself.
    root->Buy(Price, [this, root] {
        RunRules::AddCharge(*_run);
        ShowValue();
        if (root->Progress()) {
            root->Progress()->Session.ScannerValue = _run->ScannerCharges;
        }
    });
}
