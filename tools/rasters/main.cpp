// Rasterises the game's pictures ahead of time at the sizes the default window shows them, so that
// the first frames load them instead of drawing them; the build runs it and puts the rasters next
// to the game. Usage: partydoor_rasters CONTENT_FOLDER RASTER_FOLDER
#include <iostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/sdl/RasterBaker.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: partydoor_rasters CONTENT_FOLDER RASTER_FOLDER\n";
        return 2;
    }
    engine::EngineOptions options;
    options.contentRoot = argv[1];
    options.logToStderr = false;
    engine::Engine engine(options);
    GameScenes::Register(engine, GameOptions{});
    std::vector<std::string> problems;
    int written = 0;
    const bool baked = engine::RasterBaker::Bake(
        engine.Content(), engine.Components(), GameScenes::Layouts(), argv[2],
        engine::SdlPlatform::DefaultWidth, engine::SdlPlatform::DefaultHeight, written, problems);
    for (const std::string& problem : problems) {
        std::cerr << "partydoor_rasters: " << problem << "\n";
    }
    return baked ? 0 : 1;
}
