// Rasterises the game's pictures ahead of time at the sizes the default window shows them (those
// of the layouts and those the components show while playing, GamePictures), so that no frame
// draws a picture, and checks the content: when it passes with
// nothing to say, a stamp of the content folder (its listing) goes beside the rasters, and the
// game, finding the folder unchanged since, need not check it again at start-up. The build runs it
// and puts both next to the game. Usage: partydoor_rasters CONTENT_FOLDER RASTER_FOLDER
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/ContentStamp.h"
#include "engine/platform/sdl/RasterBaker.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlTextMeasure.h"
#include "scenes/GameBoot.h"
#include "scenes/GamePictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: partydoor_rasters CONTENT_FOLDER RASTER_FOLDER\n";
        return 2;
    }
    BootOptions options;
    options.engine.contentRoot = argv[1];
    options.engine.logToStderr = false;
    GameBoot game(std::move(options));
    engine::Engine& engine = game.Engine();
    std::vector<std::string> problems;
    int written = 0;
    const bool baked = engine::RasterBaker::Bake(
        engine.Content(), engine.Components(), GameScenes::Layouts(), argv[2],
        engine::SdlPlatform::DefaultWidth, engine::SdlPlatform::DefaultHeight, written, problems,
        GamePictures::Shown);
    for (const std::string& problem : problems) {
        std::cerr << "partydoor_rasters: " << problem << "\n";
    }
    // The stamp is taken before the check, so that a file changed meanwhile makes it stale.
    const std::string stamp = engine::ContentStamp::Listing(argv[1]);
    // Texts are fitted with the font the game draws them in.
    engine::SdlTextMeasure fonts;
    const ContentReport report = game.CheckContent(fonts.Open(engine.Logger()) ? &fonts : nullptr);
    if (!stamp.empty() && report.problems.empty() && report.warnings.empty()) {
        engine::ContentStamp::Write(std::filesystem::path(argv[2]) / GameScenes::CheckedStamp,
                                    stamp);
    }
    return baked ? 0 : 1;
}
