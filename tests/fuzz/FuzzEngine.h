#pragma once

#include <memory>

#include "engine/Engine.h"
#include "scenes/GameScenes.h"

// A fresh engine for one input (nothing may carry over from one input to the next): the
// game's own content pack, for the pictures, clips and included files that records name, and
// the game's component types registered. Its log keeps quiet.
inline std::unique_ptr<engine::Engine> MakeFuzzEngine(bool gameComponents = true) {
    engine::EngineOptions options;
    options.contentRoot = PARTYDOOR_SOURCE_DIR "/content";
    options.logToStderr = false;
    auto made = std::make_unique<engine::Engine>(std::move(options));
    if (gameComponents) {
        GameOptions game;
        game.noAds = true;
        GameScenes::Register(*made, game);
    }
    return made;
}
