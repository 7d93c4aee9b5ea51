#pragma once

#include <cstdint>
#include <vector>

#include "core/Run.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "save/TreatType.h"

class Night;

// One treat stack of the plate: a picture per treat of its kind in the run's stock, at most
// MaxShown of them; hands one treat to the guest at the door, buys one with money, or gets one for
// a rewarded advertisement when the stack is empty.
class TreatButtonMB : public engine::Component {
  public:
    // The most pictures a stack draws: the plate's grid of 3 columns shows 2 rows, and a count
    // above it is held but drawn as a full stack.
    static constexpr int MaxShown = 6;

    TreatType Type = TreatType::Candy;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Button> BuyButton;  // never shown or hidden here
    engine::Ref<engine::Button> AdvertisementButton;
    engine::Template Pref;  // one treat picture (a `TreatMB`), whose `Price` is this kind's price
    engine::Ref<engine::SceneObject> ViewRect;
    engine::Ref<engine::GridLayout> ViewGroup;

    // Shows `run` from now on; until then a run of its own.
    void ShowRun(Run& run) { _run = &run; }
    // Shows the run of `night`, hands its guest the treats, and is ready again for each new
    // guest.
    void Follow(Night& night);
    std::int32_t Value() const { return _run->Stock(Type); }
    // The price of one treat: the `Price` of the template's `TreatMB`.
    std::int32_t Price() const;

    // Sets the stock (held to 0 to Session::MaxTreatCount), builds its pictures anew and hides
    // the advertisement button.
    void Init(int value);
    // Shows the advertisement button exactly when the stack is empty.
    void InitAdvertisementButton();
    // Lets the player hand one more treat of this kind: a new guest stands at the door.
    void Refresh();

    // Hands one treat to the guest at the door: one per guest until `Refresh()`.
    void TryEat();
    // Buys one treat with money and saves at once; nothing without enough money, or with the
    // stack full.
    void BuyTreat();
    // Asks for a rewarded advertisement that grants one treat.
    void AdvertisementBuyTreat();
    // The advertisement's reward: one treat, not saved at once.
    void OnBuyRewarded();

    void Describe(engine::FieldVisitor& fields) override;
    // The dump's state: {"value": N}, the count held.
    void DescribeState(engine::Json& state) const override;

  protected:
    void Awake() override;

  private:
    // Switches the grid on and appends pictures made from the template until there is one per
    // treat held, or MaxShown.
    void AddTreat();
    // Copies every stack's count into the saved stock of its kind.
    void UpdateSavedTreats() const;
    void ShowAdvertisementButton(bool shown);

    std::int32_t& Stock() { return _run->Stock(Type); }

    Run _own;
    Run* _run = &_own;
    engine::Weak<Night> _night;
    // One picture per treat held up to MaxShown, oldest first.
    std::vector<engine::Weak<engine::SceneObject>> _treats;
};
