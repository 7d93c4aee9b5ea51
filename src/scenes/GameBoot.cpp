/*
 * Builds the engine and registers the game's components with it, so both are ready for
 * CheckContent and OpenStart.
 */
#include "scenes/GameBoot.h"

#include <utility>

GameBoot::GameBoot(BootOptions options) {
    if (options.ads) {
        // Set before options.engine is moved into the engine below. The mode is captured by value,
        // so the provider does not depend on `options` staying alive.
        options.engine.makeAds = [mode = *options.ads](engine::Engine& engine) {
            return std::make_unique<SimulatedAds>(engine, mode);
        };
    }
    _engine = std::make_unique<engine::Engine>(std::move(options.engine));
    GameScenes::Register(*_engine, options.game);
}

GameBoot::~GameBoot() = default;

ContentReport GameBoot::CheckContent(const engine::TextMeasure* measure) const {
    return GameScenes::CheckContent(_engine->Content(), _engine->Components(), measure);
}

bool GameBoot::OpenStart(std::string& error) {
    if (!_engine->Scenes().OpenNow(GameScenes::StartScene)) {
        error = std::string("partydoor: cannot open the first scene ") + GameScenes::StartScene;
        return false;
    }
    return true;
}
