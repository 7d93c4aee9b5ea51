/*
 * Ties a loaded scene together: the first root to wake registers itself with its engine, hands the
 * night's controller to the views and panels in Refs, and takes hold of the saved progress. Other
 * code then reaches it through Instance, or its night through Controller, and both give null when
 * there is no engine at work or no live root. Later, Buy runs purchases against the wallet and the
 * saved record, and a language change has the night refill its subtitles.
 */
#include "room/EntryPoint.h"

#include "audio/AudioPooler.h"
#include "core/Night.h"
#include "core/RunRules.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Weak.h"
#include "hud/PassportButtonMB.h"
#include "hud/PassportMB.h"
#include "hud/ScannerMB.h"
#include "hud/Subtitles.h"
#include "hud/TimerMB.h"
#include "hud/TreatButtonMB.h"
#include "hud/TreatsPlateMB.h"
#include "hud/WalletMB.h"
#include "localization/CurrentLanguage.h"
#include "panels/CompleteDayPanel.h"
#include "panels/GameOverPanel.h"
#include "panels/PauseMenu.h"
#include "panels/WinPanel.h"
#include "save/SaveLoad.h"
#include "shop/Headshaker.h"
#include "shop/ItemsManager.h"
#include "shop/SwingingItem.h"

namespace {
// The one registered root of an engine; a weak handle, so the root of a newly loaded scene always
// registers.
engine::Weak<engine::Component>& Registered(engine::Engine& engine) {
    return engine.Unique(typeid(EntryPoint));
}
}  // namespace

EntryPoint::EntryPoint() = default;
EntryPoint::~EntryPoint() = default;

// Fields marked Optional may be missing from a layout, so code that uses them has to test them
// first, as ShowRun does.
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
    // Init stores an EntryPoint in this slot, which is keyed by that type, so the downcast from
    // Component holds.
    return engine != nullptr ? static_cast<EntryPoint*>(Registered(*engine).Get()) : nullptr;
}

Night* EntryPoint::Controller() {
    const EntryPoint* root = Instance();
    return root != nullptr ? root->Refs.GamePlayController.Get() : nullptr;
}

void EntryPoint::Awake() {
    // A second root in the same engine destroys itself before Init, so it neither replaces the
    // registered one nor listens for the language.
    if (Instance() != nullptr) {
        Destroy();
        return;
    }
    Init();
}

void EntryPoint::Init() {
    // Registered before the views are set up, so that code they call can already find this root
    // through Instance. Further down, _saveLoad has to be set before SetProgress, which takes the
    // record from it.
    Registered(GetEngine()) = this;
    ShowRun();
    _saveLoad = SaveLoad::Shared();
    if (CurrentLanguage* language = CurrentLanguage::Instance()) {
        Listen(language->Changed, [this](Language) { ChangeLanguage(); });
    }
    SetProgress();
}

// Without a controller none of the views is connected; with one, a missing view is passed over and
// the rest still follow the night.
void EntryPoint::ShowRun() {
    Night* night = Refs.GamePlayController.Get();
    if (night == nullptr) {
        return;
    }
    if (Refs.Wallet) {
        Refs.Wallet->ShowRun(night->Run());
    }
    if (Refs.Timer) {
        Refs.Timer->Follow(*night);
    }
    if (Refs.Scanner) {
        Refs.Scanner->Follow(*night);
    }
    if (Refs.TreatsPlate) {
        for (const auto& stack : Refs.TreatsPlate->Buttons) {
            if (stack) {
                stack->Follow(*night);
            }
        }
    }
    if (Refs.PasportView) {
        Refs.PasportView->Follow(*night);
    }
    if (Refs.PasportViewButton) {
        Refs.PasportViewButton->Follow(*night);
    }
    if (Refs.Subtitles) {
        Refs.Subtitles->Follow(*night);
    }
    if (Refs.AudioPooler) {
        Refs.AudioPooler->Follow(*night);
    }
    for (::GameOverPanel* panel : {Refs.GameOverPanel.Get(), Refs.GameOverPanelGopnik.Get()}) {
        if (panel != nullptr) {
            panel->Follow(*night);
        }
    }
    if (Refs.CompleteDayPanel) {
        Refs.CompleteDayPanel->Follow(*night);
    }
    if (Refs.WinPanel) {
        Refs.WinPanel->Follow(*night);
    }
    if (Refs.ItemsManager) {
        Refs.ItemsManager->Follow(*night);
    }
}

void EntryPoint::ChangeLanguage() {
    if (Night* night = Refs.GamePlayController.Get()) {
        night->RefillSubtitles();
    }
}

// Pays first and calls `add` only once the payment went through; a refused purchase returns before
// the wallet text, the note and the save.
bool EntryPoint::Buy(std::int32_t price, const std::function<void()>& add) {
    WalletMB* wallet = Refs.Wallet.Get();
    if (wallet == nullptr || !RunRules::Pay(wallet->ShownRun(), price)) {
        return false;
    }
    add();
    // The value is read after `add` has run. For a price of 30 the note gets -30.
    wallet->ChangeTextToValue(wallet->Value());
    wallet->Note(-price, "Bought");
    if (_progress) {
        // The gold goes into the record before the save, since SaveProgress writes its record and
        // does not look at the wallet.
        _progress->Session.Gold = wallet->Value();
    }
    if (_saveLoad != nullptr) {
        _saveLoad->SaveProgress();
    }
    return true;
}

void EntryPoint::SetProgress() {
    // Copies the shared pointer: a record that SaveLoad installs later is not seen here until this
    // runs again.
    _progress = _saveLoad != nullptr ? _saveLoad->Progress : nullptr;
}
