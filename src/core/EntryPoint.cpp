/*
 * Ties the gameplay scene together: one root per engine registers itself, hands the controller's
 * run to the instruments and takes the save record from the services object. Other components find
 * it through Instance and reach each other through Refs. Purchases also pass through here, so that
 * the wallet, the session record and the save change together.
 */
#include "core/EntryPoint.h"

#include "app/Initer.h"
#include "core/RunRules.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Weak.h"
#include "save/SaveLoad.h"

namespace {
// The one registered root of an engine; a weak handle, so the root of a newly loaded scene always
// registers.
engine::Weak<engine::Component>& Registered(engine::Engine& engine) {
    return engine.Unique(typeid(EntryPoint));
}
}  // namespace

void EntryPoint::Ref::Describe(engine::FieldVisitor& fields) {
    fields.Field("GamePlayController", GamePlayController);
    fields.Field("Wallet", Wallet);
    fields.Field("Timer", Timer);
    fields.Field("EntryButton", EntryButton, engine::Need::Optional);
    fields.Field("EndButton", EndButton, engine::Need::Optional);
    fields.Field("Subtitles", Subtitles, engine::Need::Optional);
    fields.Field("Scanner", Scanner, engine::Need::Optional);
    fields.Field("PasportView", PasportView, engine::Need::Optional);
    fields.Field("PasportViewButton", PasportViewButton, engine::Need::Optional);
    fields.Field("TreatsPlate", TreatsPlate, engine::Need::Optional);
    fields.Field("BG", BG, engine::Need::Optional);
    fields.Field("PauseButton", PauseButton, engine::Need::Optional);
    fields.Field("SoundButtons", SoundButtons, engine::Need::Optional);
    fields.Field("AudioPooler", AudioPooler, engine::Need::Optional);
    fields.Field("GameOverPanel", GameOverPanel, engine::Need::Optional);
    fields.Field("GameOverPanelGopnik", GameOverPanelGopnik, engine::Need::Optional);
    fields.Field("CompleteDayPanel", CompleteDayPanel, engine::Need::Optional);
    fields.Field("WinPanel", WinPanel, engine::Need::Optional);
    fields.Field("PauseMenu", PauseMenu, engine::Need::Optional);
    fields.Field("ItemsManager", ItemsManager, engine::Need::Optional);
    fields.Field("AddMoneyButton", AddMoneyButton, engine::Need::Optional);
    fields.Field("SwingingItem", SwingingItem, engine::Need::Optional);
    fields.Picture("GoldSprite", GoldSprite);
    fields.Picture("AdSprite", AdSprite);
    fields.Field("Headshaker", Headshaker, engine::Need::Optional);
}

void EntryPoint::Describe(engine::FieldVisitor& fields) {
    fields.Record("Refs", Refs, engine::Need::Required);
}

EntryPoint* EntryPoint::Instance() {
    engine::Engine* engine = engine::Engine::AtWork();
    // The downcast holds because Init, which stores an EntryPoint, is what fills this slot.
    return engine != nullptr ? static_cast<EntryPoint*>(Registered(*engine).Get()) : nullptr;
}

GamePlayController* EntryPoint::Controller() {
    const EntryPoint* root = Instance();
    return root != nullptr ? root->Refs.GamePlayController.Get() : nullptr;
}

void EntryPoint::Awake() {
    // A second root removes itself before Init, so it neither replaces the first nor listens to
    // the language broadcast.
    if (Instance() != nullptr) {
        Destroy();
        return;
    }
    Init();
}

void EntryPoint::Init() {
    Registered(GetEngine()) = this;
    ShowRun();
    if (Initer* services = Initer::Instance()) {
        _saveLoad = &services->SaveLoad();
        Listen(services->ChangeLanguageAction, [this](Language) { ChangeLanguage(); });
    }
    // Must follow the services block, because it reads _saveLoad; without services both the store
    // and the record stay null.
    SetProgress();
}

void EntryPoint::ShowRun() {
    ::GamePlayController* controller = Refs.GamePlayController.Get();
    if (controller == nullptr) {
        return;
    }
    ::Run& run = controller->Run();
    if (Refs.Wallet) {
        Refs.Wallet->ShowRun(run);
    }
    if (Refs.Timer) {
        Refs.Timer->ShowRun(run);
    }
    if (Refs.Scanner) {
        Refs.Scanner->ShowRun(run);
    }
    if (Refs.TreatsPlate) {
        for (const auto& stack : Refs.TreatsPlate->Buttons) {
            if (stack) {
                stack->ShowRun(run);
            }
        }
    }
}

// The new language is not passed on: the controller's refills look up the current one themselves.
void EntryPoint::ChangeLanguage() {
    GamePlayController* controller = Refs.GamePlayController.Get();
    if (controller == nullptr) {
        return;
    }
    controller->RefillPassports();
    controller->RefillSubtitles();
}

bool EntryPoint::Buy(std::int32_t price, const std::function<void()>& add) {
    WalletMB* wallet = Refs.Wallet.Get();
    // The payment is the test as well: once it succeeds the price is taken, so nothing below
    // subtracts it again.
    if (wallet == nullptr || !RunRules::Pay(wallet->ShownRun(), price)) {
        return false;
    }
    // `add` must hold a function. An empty std::function throws here, when the price has already
    // been paid.
    add();
    wallet->ChangeTextToValue(wallet->Value());
    // The note carries the change and not the balance: a price of 30 is noted as -30.
    wallet->Note(-price, "Bought");
    if (_progress) {
        _progress->Session.Gold = wallet->Value();
    }
    if (_saveLoad != nullptr) {
        // Saving comes last, so that the save includes both the added item and the new gold.
        _saveLoad->SaveProgress();
    }
    return true;
}

void EntryPoint::SetProgress() {
    // This copies the pointer, not the record: changes made through _progress reach the store's
    // record, but if the store takes up another record, this must be called again.
    _progress = _saveLoad != nullptr ? _saveLoad->Progress : nullptr;
}
