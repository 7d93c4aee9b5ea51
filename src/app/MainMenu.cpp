#include "app/MainMenu.h"

#include "app/Initer.h"
#include "app/SceneLoader.h"
#include "engine/Engine.h"
#include "save/SaveLoad.h"

void MainMenu::Awake() {
    ContinueButton->onClick.Subscribe([this] { Continue(); });
    NewGameButton->onClick.Subscribe([this] { NewGame(); });
    SettingButton->onClick.Subscribe(
        [] { engine::Engine::Get().Logger().Write("Нажали настройки"); });
    RefreshButton->onClick.Subscribe([this] { Reset(); });
    if (!Initer::Instance()->SaveLoad().Progress->Tutor.IsPassed) {
        ContinueButton->Object().SetActive(false);
    }
}

void MainMenu::Start() {
    Initer::Instance()->GameReady();
}

void MainMenu::Continue() {
    Initer::Instance()->SceneLoader().LoadGameplay();
    StartLoading();
}

void MainMenu::NewGame() {
    if (Initer::Instance()->SaveLoad().Progress->Tutor.IsPassed) {
        Confirmation->SetActive(true);
        return;
    }
    Initer::Instance()->SceneLoader().LoadGameplay();
    StartLoading();
}

void MainMenu::Reset() {
    ::SaveLoad& saveLoad = Initer::Instance()->SaveLoad();
    saveLoad.ResetSessionProgress();
    saveLoad.Progress->Tutor.IsPassed = false;
    saveLoad.SaveProgress();
    Initer::Instance()->SceneLoader().LoadGameplay();
}

void MainMenu::StartLoading() {
    animator->SetEnabled(true);
    loading->SetActive(true);
}
