#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

// The menu scene's controller: continue the saved run, start a new game (asking first when that
// replaces a run), start over, and show the loading indicator while gameplay loads.
class MainMenu : public engine::Component {
  public:
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> NewGameButton;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::SceneObject> Confirmation;
    engine::Ref<engine::Button> RefreshButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> loading;

    void Describe(engine::FieldVisitor& fields) override;
    void Continue();
    void NewGame();
    // Starts over: a fresh run replaces the saved one; decorations stay.
    void Reset();
    void StartLoading();

  protected:
    void Awake() override;
    void Start() override;
};
