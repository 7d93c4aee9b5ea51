#include "panels/WinPanel.h"

#include "app/Initer.h"
#include "audio/AudioPooler.h"
#include "core/EntryPoint.h"
#include "core/GamePlayController.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace {

void RestartRun() {
    if (GamePlayController* controller = EntryPoint::Controller()) {
        controller->Restart();
    }
}

void AskInterstitial() {
    if (AdController* ads = AdController::OfServices()) {
        ads->ShowInterstitial();
    }
}

}  // namespace

void WinPanel::Describe(engine::FieldVisitor& fields) {
    fields.Field("Button", Button);
    fields.Field("MenuButton", MenuButton);
    fields.Operation("PlayAgain", [this] { PlayAgain(); });
    fields.Operation("Menu", [this] { Menu(); });
}

void WinPanel::Awake() {
    OnClick(Button.Get(), [this] { PlayAgain(); });
    OnClick(MenuButton.Get(), [this] { Menu(); });
}

void WinPanel::OnEnable() {
    if (Button) {
        Button->interactable = true;
    }
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.AudioPooler) {
        root->Refs.AudioPooler->TruthPlay();
    }
}

void WinPanel::PlayAgain() {
    RestartRun();
    if (Button) {
        Button->interactable = false;
    }
    Object().SetActive(false);
    AskInterstitial();
}

void WinPanel::Menu() {
    GetEngine().Tweens().KillAll();
    RestartRun();  // so the menu opens on a fresh saved session
    Initer* initer = Initer::Instance();
    if (initer != nullptr && initer->SceneLoader() != nullptr) {
        initer->SceneLoader()->LoadMenu();
    }
    AskInterstitial();
}
