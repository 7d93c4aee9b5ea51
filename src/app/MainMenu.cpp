/*
 * Wires the menu's buttons to loading gameplay, with the saved progress deciding what is offered.
 * Tutor.IsPassed is the switch: until it is set, the continue button is hidden and a new game
 * starts at once; afterwards a new game first opens the confirmation. Initer must already exist
 * when this component awakes, as its instance is used directly.
 */
#include "app/MainMenu.h"

#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "panels/SceneLoader.h"
#include "save/SaveLoad.h"

namespace {

void LoadGameplay() {
    if (::SceneLoader* loader = Initer::Instance()->SceneLoader()) {
        loader->LoadGameplay();
    }
}

}  // namespace

void MainMenu::Describe(engine::FieldVisitor& fields) {
    fields.Field("ContinueButton", ContinueButton);
    fields.Field("NewGameButton", NewGameButton);
    fields.Field("SettingButton", SettingButton);
    fields.Field("Confirmation", Confirmation);
    fields.Field("RefreshButton", RefreshButton);
    fields.Field("animator", animator);
    fields.Field("loading", loading);
    fields.Operation("Continue", [this] { Continue(); });
    fields.Operation("NewGame", [this] { NewGame(); });
    fields.Operation("Reset", [this] { Reset(); });
}

void MainMenu::Awake() {
    OnClick(ContinueButton.Get(), [this] { Continue(); });
    OnClick(NewGameButton.Get(), [this] { NewGame(); });
    OnClick(SettingButton.Get(), [this] { GetEngine().Logger().Write("Нажали настройки"); });
    OnClick(RefreshButton.Get(), [this] { Reset(); });
    if (!Initer::Instance()->SaveLoad().Progress->Tutor.IsPassed && ContinueButton) {
        ContinueButton->Object().SetActive(false);
    }
}

void MainMenu::Start() {
    // Reported from Start, after Awake has wired the buttons.
    Initer::Instance()->GameReady();
}

void MainMenu::Continue() {
    LoadGameplay();
    StartLoading();
}

void MainMenu::NewGame() {
    if (Initer::Instance()->SaveLoad().Progress->Tutor.IsPassed) {
        if (Confirmation) {
            Confirmation->SetActive(true);
        }
        // Gameplay is not loaded on this path; the run is replaced only once Reset is called.
        return;
    }
    LoadGameplay();
    StartLoading();
}

void MainMenu::Reset() {
    ::SaveLoad& saveLoad = Initer::Instance()->SaveLoad();
    saveLoad.ResetSessionProgress();
    // Cleared before SaveProgress so that the stored progress carries it too; the next visit to
    // the menu then hides the continue button again.
    saveLoad.Progress->Tutor.IsPassed = false;
    saveLoad.SaveProgress();
    LoadGameplay();
}

void MainMenu::StartLoading() {
    if (animator) {
        animator->SetEnabled(true);
    }
    if (loading) {
        loading->SetActive(true);
    }
}
