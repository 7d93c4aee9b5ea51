#pragma once

#include <cstdint>

#include "core/Statistics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class Night;

// The night's results: which night is over, its tally, and the way on to the shop, with the
// earnings doubled for an advertisement.
class CompleteDayPanel : public engine::Component {
  public:
    // Reads the night done and the bullies' demand from `night`.
    void Follow(Night& night);
    engine::Ref<engine::Button> NextDayButton;
    engine::Ref<engine::Button> NextDayButtonX2;  // the earnings paid again, for an advertisement
    engine::Ref<engine::TextLabel> ViewText;      // which night is over
    engine::Ref<engine::TextLabel> InvitedGuests;
    engine::Ref<engine::TextLabel> BanishedGuests;
    engine::Ref<engine::TextLabel> BanishedEnemies;
    engine::Ref<engine::TextLabel> UneatenTreats;
    engine::Ref<engine::TextLabel> EatenTreats;
    engine::Ref<engine::TextLabel> EarnedMoney;
    // Optional: the bullies' take (within the earnings), and the wallet before and after the
    // night, so that before plus earned is after, what the shop then shows.
    engine::Ref<engine::TextLabel> BulliesTook;
    engine::Ref<engine::TextLabel> WalletBefore;
    engine::Ref<engine::TextLabel> WalletAfter;

    // Fills the panel for the night that has just ended; the session controller's night number is
    // already the next night's, so it counts the nights completed.
    void SetInfo(const ::Statistics& statistics);
    // Continue: the shop opens and the wallet shows the true money again.
    void ClickAction();
    // Continue with the earnings paid again, once a rewarded advertisement has been watched.
    void ClickActionX2();

    void Describe(engine::FieldVisitor& fields) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Weak<Night> _night;
    // The reward of the doubling: the night's earnings again, or 25 after a losing night.
    void AddMoney();
    // Out to the shop: the panel closes and its continue locks until the next night's results.
    void Leave();

    std::int32_t _earnings = -1;
};
