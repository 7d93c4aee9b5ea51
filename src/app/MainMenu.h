#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

// The menu scene's controller: continue the saved run, start a new game (asking first when that
// replaces a run), start over, and show the loading indicator while gameplay loads.
class MainMenu : public engine::Component {
  public:
    engine::Button* ContinueButton = nullptr;
    engine::Button* NewGameButton = nullptr;
    engine::Button* SettingButton = nullptr;
    engine::SceneObject* Confirmation = nullptr;
    engine::Button* RefreshButton = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* loading = nullptr;

    void Continue();
    void NewGame();
    // Starts over: a fresh run replaces the saved one; decorations stay.
    void Reset();
    void StartLoading();

  protected:
    void Awake() override;
    void Start() override;
};
