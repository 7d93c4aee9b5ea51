/*
 * Wires the scene's menu button to the scene loader and then hands the scene to MenuToolkit.
 * Requirements names the same object and element that Build looks up, so the two must change
 * together.
 */
#include "scenes/GameplayScene.h"

#include "app/Initer.h"
#include "app/SceneLoader.h"
#include "engine/ui/Button.h"
#include "scenes/MenuToolkit.h"
#include "scenes/SceneBinder.h"

std::vector<SceneRequirement> GameplayScene::Requirements() {
    return {{"MenuButton", "button"}};
}

void GameplayScene::Build(engine::Scene& scene) {
    SceneBinder binder(scene);
    if (auto* menuButton = binder.Get<engine::Button>("MenuButton")) {
        menuButton->onClick.Subscribe([] {
            // Looked up at the click rather than at build time, so the handler holds no pointer
            // that could go stale.
            if (Initer* initer = Initer::Instance()) {
                initer->SceneLoader().LoadMenu();
            }
        });
    }
    MenuToolkit::Attach(scene);
}
