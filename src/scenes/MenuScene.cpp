/*
 * Wires the main menu's controls, found by name, into a MainMenu component. Every lookup runs
 * before the outcome is judged, so a single build logs all the missing names rather than just the
 * first.
 */
#include "scenes/MenuScene.h"

#include "app/MainMenu.h"
#include "scenes/MenuToolkit.h"
#include "scenes/SceneBinder.h"

// These names and element kinds mirror the lookups in Build, so a control added to or renamed in
// one has to change in the other.
std::vector<SceneRequirement> MenuScene::Requirements() {
    return {{"MainMenu", ""},
            {"ContinueButton", "button"},
            {"NewGameButton", "button"},
            {"SettingButton", "button"},
            {"Confirmation", ""},
            {"RefreshButton", "button"},
            {"animator", "animator"},
            {"loading", ""}};
}

void MenuScene::Build(engine::Scene& scene) {
    SceneBinder binder(scene);
    engine::SceneObject* root = binder.Object("MainMenu");
    auto* continueButton = binder.Get<engine::Button>("ContinueButton");
    auto* newGameButton = binder.Get<engine::Button>("NewGameButton");
    auto* settingButton = binder.Get<engine::Button>("SettingButton");
    engine::SceneObject* confirmation = binder.Object("Confirmation");
    auto* refreshButton = binder.Get<engine::Button>("RefreshButton");
    auto* animator = binder.Get<engine::Animator>("animator");
    engine::SceneObject* loading = binder.Object("loading");
    // With anything missing, MainMenu is not added at all, so it never runs with null controls.
    if (binder.Complete()) {
        auto& menu = root->AddComponent<MainMenu>();
        menu.ContinueButton = continueButton;
        menu.NewGameButton = newGameButton;
        menu.SettingButton = settingButton;
        menu.Confirmation = confirmation;
        menu.RefreshButton = refreshButton;
        menu.animator = animator;
        menu.loading = loading;
    }
    // Runs even when the menu was left out.
    MenuToolkit::Attach(scene);
}
