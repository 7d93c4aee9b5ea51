/*
 * Works out which SVG pictures a set of layouts shows and at what pixel sizes, then writes one
 * raster file for each pair. Bake first builds each layout into a scratch scene and gathers sizes
 * from its image views and from the caller's callback. Only then does it empty the folder and
 * rasterise. The sizes are gathered in a set, so a picture shown by several objects at the same
 * size is drawn once.
 */
#include "engine/platform/sdl/RasterBaker.h"

#include <memory>
#include <set>
#include <system_error>
#include <tuple>

#include "engine/io/Assets.h"
#include "engine/io/Json.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/ImageLibrary.h"
#include "engine/platform/sdl/RasterFile.h"
#include "engine/platform/sdl/SdlPictureCache.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

namespace engine {

namespace {

using Size = std::tuple<std::string, int, int>;

// The ending is matched exactly, in lower case, and a bare ".svg" does not count. An empty
// reference is turned down here too.
bool IsSvg(const std::string& reference) {
    return reference.size() > 4 && reference.compare(reference.size() - 4, 4, ".svg") == 0;
}

// A picture at the raster size of the object that shows it.
void Add(const SceneObject& view, const std::string& picture, const Letterbox& box,
         std::set<Size>& sizes) {
    if (!IsSvg(picture)) {
        return;
    }
    const Rect& rect = view.GetRect();
    // The size becomes part of the raster's file name, so it is taken from the renderer's and the
    // picture cache's own functions; other rounding here would give files of other names.
    const Vector2 shown = SdlRenderer::ShownSize(rect.WorldMatrix(), rect.size, box);
    sizes.emplace(picture, SdlPictureCache::RasterStep(shown.x),
                  SdlPictureCache::RasterStep(shown.y));
}

// Every picture under `object`, shown or hidden, at its raster size.
void Collect(const SceneObject& object, const Letterbox& box, std::set<Size>& sizes) {
    if (const auto* image = object.GetComponent<ImageView>(); image != nullptr) {
        Add(object, image->picture, box, sizes);
    }
    for (const auto& child : object.Children()) {
        Collect(*child, box, sizes);
    }
}

}  // namespace

bool RasterBaker::Bake(const Assets& assets, const ComponentRegistry& registry,
                       const std::vector<std::string>& layouts, const std::filesystem::path& folder,
                       int windowWidth, int windowHeight, int& written,
                       std::vector<std::string>& problems, const ShownAtRunTime& shown) {
    const Letterbox box(windowWidth, windowHeight);
    std::set<Size> sizes;
    for (const std::string& file : layouts) {
        // A layout that cannot be read becomes empty text, fails to parse and is passed over like
        // a malformed one.
        auto layout = ParseJson(assets.ReadText(file).value_or(""));
        if (!layout) {
            continue;
        }
        Scene scratch("bake");
        std::vector<std::string> ignored, warnings;
        LayoutLoader(assets, registry, file)
            .BuildForReading(scratch, std::make_shared<const Json>(std::move(*layout)), ignored,
                             warnings);
        for (const auto& root : scratch.Roots()) {
            Collect(*root, box, sizes);
        }
        if (shown) {
            // Runs while the scratch scene is still alive; the set keeps copies of the references,
            // so nothing in it points into the scene afterwards.
            shown(scratch, assets,
                  [&box, &sizes](const SceneObject& view, const std::string& picture) {
                      Add(view, picture, box, sizes);
                  });
        }
    }
    std::error_code failure;
    // Deletes the whole folder tree, so that rasters of dropped pictures or old sizes do not
    // linger; the folder must hold nothing else. A folder that does not exist yet is no error.
    std::filesystem::remove_all(folder, failure);
    written = 0;
    // The caller's list may already hold problems, so success means that none were added: 2 before
    // and 2 after is still true.
    const std::size_t before = problems.size();
    for (const auto& [reference, width, height] : sizes) {
        const auto source = assets.Resolve(reference);
        if (!source || !std::filesystem::exists(*source)) {
            continue;  // the content check reports it
        }
        std::string error;
        SDL_Surface* surface = ImageLibrary::Read(*source, width, height, error);
        if (surface == nullptr) {
            problems.push_back(reference + ": cannot rasterise: " + error);
            continue;
        }
        // The source's digest goes into the raster, which lets Load turn it down once the SVG has
        // changed.
        if (RasterFile::Write(RasterFile::PathFor(folder, reference, width, height), surface,
                              RasterFile::DigestOf(*source), error)) {
            ++written;
        } else {
            problems.push_back(reference + ": " + error);
        }
        SDL_FreeSurface(surface);
    }
    return problems.size() == before;
}

}  // namespace engine
