#pragma once

#include <cstdint>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// The scanner at the door: spends a charge (or a rewarded advertisement) to light one of two
// signals that tell whether the guest at the door is true; charges (the run's) are bought with
// money.
class ScannerMB : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> TrueSignal;
    engine::Ref<engine::SceneObject> FalseSignal;
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> ScanButton;
    engine::Ref<engine::Button> Button;
    std::int32_t Price = 20;
    engine::Ref<engine::TextLabel> PriceText;
    engine::Ref<engine::Animator> ScanAnimator;

    // Shows `run` from now on; until then a run of its own.
    void ShowRun(Run& run) { _run = &run; }
    std::int32_t Value() const { return _run->ScannerCharges; }
    // Sets the charges and refreshes for the guest at the door.
    void SetValue(std::int32_t value);
    // Resets for a new guest: signals off, one charged scan possible, the charges shown.
    void Refresh();
    // The judged guest has left the door: its signal goes off with it (the scan stays spent).
    void Clear();
    // Clears the scene root's scanner, when there is one.
    static void ClearAtTheDoor();
    // A scan that spends one charge; at most one per guest.
    void TryScan();
    // A scan for a rewarded advertisement; the verdict shows only once it has been watched.
    void Scan();
    // Buys one charge with money and saves at once; nothing with Session::MaxScannerValue held.
    void BuyValue();

    void Describe(engine::FieldVisitor& fields) override;
    // The dump's state: {"value": N}, the count held.
    void DescribeState(engine::Json& state) const override;

  protected:
    void Start() override;

  private:
    // The reward of an advertisement scan: the verdict, with no charge spent.
    void OnScan();
    // Lights the signal of the guest at the door: true only while playing with a true guest.
    void ShowVerdict();
    void PlayAnimation();
    void ShowValue();
    bool IsGuestAtDoor() const;

    Run _own;
    Run* _run = &_own;
};
