/*
 * Puts the ad, scene loading and pause components on one services object, then adds Initer and
 * points it at them. Without that object nothing is built.
 */
#include "scenes/StartScene.h"

#include "ads/AdController.h"
#include "app/Initer.h"
#include "app/PauseFocus.h"
#include "app/SceneLoader.h"
#include "engine/scene/Properties.h"
#include "scenes/SceneBinder.h"

std::vector<SceneRequirement> StartScene::Requirements() {
    return {{"Initer", ""}};
}

void StartScene::Build(engine::Scene& scene, const GameOptions& options) {
    SceneBinder binder(scene);
    engine::SceneObject* services = binder.Object("Initer");
    if (services == nullptr) {
        return;
    }
    const auto* fields = services->GetComponent<engine::Properties>();
    auto& adController = services->AddComponent<AdController>();
    adController.noAds = options.noAds;
    auto& sceneLoader = services->AddComponent<SceneLoader>();
    // An object without authored fields keeps the loader's default scene names.
    if (fields != nullptr) {
        sceneLoader._menu = fields->Text("_menu");
        sceneLoader._gameplay = fields->Text("_gameplay");
        sceneLoader._empty = fields->Text("_empty");
    }
    auto& pauseFocus = services->AddComponent<PauseFocus>();
    auto& initer = services->AddComponent<Initer>();
    // The pointers are set after AddComponent returns, so Initer can't use them in its
    // constructor.
    initer._adController = &adController;
    initer._sceneLoader = &sceneLoader;
    initer._pauseFocus = &pauseFocus;
}
