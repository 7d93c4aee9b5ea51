/*
 * Offers a new run, either in place or by way of the menu. Both ways restart the night handed over
 * by Follow and end by asking for an interstitial. The night, the scene loader and the ads are
 * looked up at the moment of use, and a missing one only skips its own step.
 */
#include "panels/WinPanel.h"

#include "ads/AdController.h"
#include "audio/AudioPooler.h"
#include "core/Night.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "panels/SceneLoader.h"
#include "room/EntryPoint.h"

namespace {

void RestartRun(Night* night) {
    if (night != nullptr) {
        night->Restart();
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
    // PlayAgain leaves the button disabled, so it has to be made clickable again whenever the
    // panel is shown.
    if (Button) {
        Button->interactable = true;
    }
    if (EntryPoint* root = EntryPoint::Instance(); root != nullptr && root->Refs.AudioPooler) {
        root->Refs.AudioPooler->TruthPlay();
    }
}

void WinPanel::PlayAgain() {
    RestartRun(_night.Get());
    if (Button) {
        Button->interactable = false;
    }
    Object().SetActive(false);
    AskInterstitial();
}

void WinPanel::Menu() {
    GetEngine().Tweens().KillAll();
    RestartRun(_night.Get());  // so the menu opens on a fresh saved session
    if (SceneLoader* loader = SceneLoader::OfServices()) {
        loader->LoadMenu();
    }
    AskInterstitial();
}

void WinPanel::Follow(Night& night) {
    _night = &night;
}
