#include "scenes/GameScenes.h"

#include <memory>

#include "ads/AdsComponents.h"
#include "app/AppComponents.h"
#include "core/CoreComponents.h"
#include "core/GuestLibrary.h"
#include "engine/Engine.h"
#include "engine/scene/LayoutLoader.h"

namespace {

const char* const Scenes[] = {GameScenes::StartScene, GameScenes::MenuScene,
                              GameScenes::GameplayScene, GameScenes::EmptyScene};

void CheckLayout(const engine::Assets& assets, const engine::ComponentRegistry& registry,
                 const std::string& file, ContentReport& report) {
    if (!assets.Exists(file)) {
        report.problems.push_back(file + ": missing file");
        return;
    }
    auto layout = engine::ParseJson(assets.ReadText(file).value_or(""));
    if (!layout) {
        report.problems.push_back(file + ": not valid JSON");
        return;
    }
    engine::LayoutLoader(assets, registry, file)
        .Check(std::make_shared<const engine::Json>(std::move(*layout)), report.problems,
               report.warnings);
}

}  // namespace

void GameScenes::Register(engine::Engine& engine, const GameOptions& options) {
    engine::ComponentRegistry& registry = engine.Components();
    AppComponents::Register(registry);
    AdsComponents::Register(registry, options.noAds);
    CoreComponents::Register(registry);
}

ContentReport GameScenes::CheckContent(const engine::Assets& assets,
                                       const engine::ComponentRegistry& registry) {
    ContentReport report;
    for (const char* scene : Scenes) {
        CheckLayout(assets, registry, scene, report);
    }
    GuestLibrary::Check(assets, report.problems, report.warnings);
    return report;
}
