/*
 * Shows a finished night's figures and leads on to the shop, either directly or with a bonus after
 * a rewarded advertisement. SetInfo fills the labels and stores the earnings before the bullies'
 * demand in _earnings, which AddMoney later needs, so it has to run before the bonus is claimed.
 * Both ways out open the shop, set the wallet's display and close the panel through Leave; only
 * the bonus path also saves.
 */
#include "panels/CompleteDayPanel.h"

#include <string>

#include "ads/AdController.h"
#include "audio/AudioPooler.h"
#include "core/Night.h"
#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "hud/WalletMB.h"
#include "room/EntryPoint.h"
#include "save/SaveLoad.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

namespace {

// What a losing night's doubling pays instead of its (negative) earnings.
constexpr std::int32_t LosingNightBonus = 25;

// An unlinked label is skipped, which lets a layout leave out the optional ones.
void Show(const engine::Ref<engine::TextLabel>& label, std::int32_t value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

// The nights completed and the bullies' demand per night; none without a session controller.
std::int32_t NightsCompleted(const Night* night) {
    return night != nullptr ? night->CurrentDay() : 0;
}
std::int32_t BullyMoney(const Night* night) {
    return night != nullptr ? night->Settings().BullyMoney : 0;
}

}  // namespace

void CompleteDayPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("NextDayButton", NextDayButton);
    fields.Field("NextDayButtonX2", NextDayButtonX2);
    fields.Field("ViewText", ViewText);
    fields.Field("InvitedGuests", InvitedGuests);
    fields.Field("BanishedGuests", BanishedGuests);
    fields.Field("BanishedEnemies", BanishedEnemies);
    fields.Field("UneatenTreats", UneatenTreats);
    fields.Field("EatenTreats", EatenTreats);
    fields.Field("EarnedMoney", EarnedMoney);
    fields.Field("BulliesTook", BulliesTook, engine::Need::Optional);
    fields.Field("WalletBefore", WalletBefore, engine::Need::Optional);
    fields.Field("WalletAfter", WalletAfter, engine::Need::Optional);
    fields.Operation("ClickAction", [this] { ClickAction(); });
    fields.Operation("ClickActionX2", [this] { ClickActionX2(); });
}

void CompleteDayPanel::Awake() {
    OnClick(NextDayButton.Get(), [this] { ClickAction(); });
    OnClick(NextDayButtonX2.Get(), [this] { ClickActionX2(); });
}

void CompleteDayPanel::OnEnable() {
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.AudioPooler) {
        root->Refs.AudioPooler->TruthPlay();
    }
    // Stops, among others, the wallet's count where it stands; continuing runs it again.
    GetEngine().Tweens().KillAll();
    // The room's swinging decoration is no part of the night: it swings on behind the panel.
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.SwingingItem) {
        // Has to come after KillAll, which would otherwise stop this swing too.
        root->Refs.SwingingItem->KeepSwinging();
    }
}

void CompleteDayPanel::SetInfo(const ::Statistics& statistics) {
    if (NextDayButton) {
        NextDayButton->interactable = true;
    }
    const std::int32_t nights = NightsCompleted(_night.Get());
    if (ViewText) {
        // The same title in every language.
        ViewText->SetText("День " + std::to_string(nights) + " окончен");
    }
    Show(InvitedGuests, statistics.InvitedGuests);
    Show(BanishedGuests, statistics.BanishedGuests);
    Show(BanishedEnemies, statistics.BanishedEnemies);
    Show(UneatenTreats, statistics.UneatenTreats);
    Show(EatenTreats, statistics.EatenTreats);
    // The amount is widened before it is negated, since the smallest 32-bit value has no positive
    // counterpart in 32 bits. A start of 100 and an end of 130 show 30.
    Show(EarnedMoney, RunRules::Sum(statistics.EndMoney, -std::int64_t{statistics.StartMoney}));
    // Shown as a negative number: a take of 30 reads -30.
    Show(BulliesTook, RunRules::Sum(0, -std::int64_t{statistics.BulliesTook}));
    Show(WalletBefore, statistics.StartMoney);
    Show(WalletAfter, statistics.EndMoney);
    // The night's earnings before the bullies took their demand.
    _earnings = RunRules::Saturated(std::int64_t{statistics.EndMoney} +
                                    std::int64_t{BullyMoney(_night.Get())} * nights -
                                    statistics.StartMoney);
}

void CompleteDayPanel::ClickAction() {
    EntryPoint* root = EntryPoint::Instance();
    if (root != nullptr && root->Refs.ItemsManager) {
        root->Refs.ItemsManager->ShowBuy();
    }
    if (root != nullptr && root->Refs.Wallet) {
        // Passes the value the wallet already holds, so the amount stays the same and only the
        // display is brought up to it. It follows ShowBuy because the shop's opening kills tweens,
        // and would stop the count.
        root->Refs.Wallet->ChangeTextToValue(root->Refs.Wallet->Value());
    }
    Leave();
}

void CompleteDayPanel::ClickActionX2() {
    if (AdController* ads = AdController::OfServices()) {
        // The panel stays open meanwhile; without the reward the player continues as usual.
        ads->ShowRewarded(WhileAlive([this] { AddMoney(); }));
    }
}

// Runs only as the advertisement's reward callback. The demand is BullyMoney times the nights
// completed, the same product that SetInfo added, so taking it off again leaves the net result.
// With 100 at the start, 130 at the end and a demand of 10 for 3 nights, _earnings is 60, the
// bonus 30 and the wallet goes to 160.
void CompleteDayPanel::AddMoney() {
    EntryPoint* root = EntryPoint::Instance();
    WalletMB* wallet = root != nullptr ? root->Refs.Wallet.Get() : nullptr;
    const std::int32_t money = wallet != nullptr ? wallet->Value() : 0;
    GetEngine().Logger().Write("заработал " + std::to_string(_earnings) +
                               " будет: " + std::to_string(RunRules::Sum(money, _earnings)));
    std::int32_t bonus =
        RunRules::Saturated(std::int64_t{_earnings} -
                            std::int64_t{BullyMoney(_night.Get())} * NightsCompleted(_night.Get()));
    // With an end of 80 in the same example the bonus would be -20, so 25 is paid instead. A net
    // result of exactly zero is not negative and pays 0.
    if (bonus < 0) {
        bonus = LosingNightBonus;
    }
    _earnings = bonus;
    if (root != nullptr && root->Refs.ItemsManager) {
        root->Refs.ItemsManager->ShowBuy();
    }
    if (wallet != nullptr) {
        wallet->ChangeTextToValue(RunRules::Sum(money, bonus));
        wallet->Note(bonus, "Doubled");
    }
    Leave();
    if (root != nullptr && root->Progress() && wallet != nullptr) {
        // The session's gold is updated before SaveProgress, so that the save includes the bonus.
        root->Progress()->Session.Gold = wallet->Value();
    }
    if (root != nullptr && root->SaveLoad() != nullptr) {
        root->SaveLoad()->SaveProgress();
    }
}

void CompleteDayPanel::Leave() {
    if (NextDayButton) {
        NextDayButton->interactable = false;
    }
    Object().SetActive(false);
}

void CompleteDayPanel::Follow(Night& night) {
    _night = &night;
}
