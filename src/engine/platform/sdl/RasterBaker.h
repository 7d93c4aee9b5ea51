#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Assets;
class ComponentRegistry;
class Scene;
class SceneObject;

// Rasterises, ahead of time, every SVG picture of some scene layouts at the size a window of a
// given size shows it (hidden objects and templates included, as they show later), and the
// pictures that the scenes' components put into their image views while they play, so that no
// frame draws a picture. The build runs it for the default window.
class RasterBaker {
  public:
    // One picture that the image view of `view` may show.
    using Show = std::function<void(const SceneObject& view, const std::string& picture)>;
    // Says, for a scene built from its layout without playing (references filled, nothing
    // woken; each template under a nameless root), what its components show at run time.
    using ShownAtRunTime =
        std::function<void(const Scene& scratch, const Assets& assets, const Show& show)>;

    // Replaces what `folder` held with the rasters; false with one line per problem when a
    // picture could not be rasterised or written. Layout faults are left to the content check.
    static bool Bake(const Assets& assets, const ComponentRegistry& registry,
                     const std::vector<std::string>& layouts, const std::filesystem::path& folder,
                     int windowWidth, int windowHeight, int& written,
                     std::vector<std::string>& problems, const ShownAtRunTime& shown = {});
};

}  // namespace engine
