#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Assets;
class ComponentRegistry;

// Rasterises, ahead of time, every SVG picture of some scene layouts at the size a window of a
// given size shows it (hidden objects included, as they show later), so that the first frames
// load pictures instead of drawing them. The build runs it for the default window.
class RasterBaker {
  public:
    // Replaces what `folder` held with the rasters; false with one line per problem when a
    // picture could not be rasterised or written. Layout faults are left to the content check.
    static bool Bake(const Assets& assets, const ComponentRegistry& registry,
                     const std::vector<std::string>& layouts, const std::filesystem::path& folder,
                     int windowWidth, int windowHeight, int& written,
                     std::vector<std::string>& problems);
};

}  // namespace engine
