#include "scenes/GameScenes.h"

#include <nlohmann/json.hpp>

#include "core/GuestLibrary.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"
#include "scenes/GameplayScene.h"
#include "scenes/LayoutIndex.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"

namespace {

struct SceneEntry {
    const char* file;
    std::vector<SceneRequirement> (*requirements)();
};

std::vector<SceneRequirement> Nothing() {
    return {};
}

const SceneEntry Entries[] = {{GameScenes::StartScene, &StartScene::Requirements},
                              {GameScenes::MenuScene, &MenuScene::Requirements},
                              {GameScenes::GameplayScene, &GameplayScene::Requirements},
                              {GameScenes::EmptyScene, &Nothing}};

void CheckLayout(const engine::Assets& assets, const SceneEntry& entry,
                 std::vector<std::string>& problems) {
    if (!assets.Exists(entry.file)) {
        problems.push_back(std::string(entry.file) + ": missing file");
        return;
    }
    const auto read = assets.ReadText(entry.file);
    const auto layout = nlohmann::ordered_json::parse(read.value_or(""), nullptr, false);
    if (layout.is_discarded()) {
        problems.push_back(std::string(entry.file) + ": not valid JSON");
        return;
    }
    engine::LayoutLoader(assets, entry.file).Check(layout, problems);
    const LayoutIndex index(layout);
    index.Check(entry.file, entry.requirements(), problems);
    // Scene references authored on the services object must name existing scenes.
    for (const auto& [object, fields] : index.Fields()) {
        for (const char* key : {"_menu", "_gameplay", "_empty"}) {
            if (fields.contains(key) &&
                (!fields[key].is_string() || !assets.Exists(fields[key].get<std::string>()))) {
                problems.push_back(std::string(entry.file) + ": " + object + ".fields." + key +
                                   ": unknown scene");
            }
        }
    }
}

}  // namespace

void GameScenes::Register(engine::Engine& engine, const GameOptions& options) {
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register(StartScene,
                    [options](engine::Scene& scene) { ::StartScene::Build(scene, options); });
    scenes.Register(MenuScene, &::MenuScene::Build);
    scenes.Register(GameplayScene, &::GameplayScene::Build);
    scenes.Register(EmptyScene, {});
}

std::vector<std::string> GameScenes::CheckContent(const engine::Assets& assets) {
    std::vector<std::string> problems;
    for (const SceneEntry& entry : Entries) {
        CheckLayout(assets, entry, problems);
    }
    GuestLibrary::Check(assets, problems);
    return problems;
}
