/*
 * Serves picture textures to the drawing code, trying the cheapest source first: a texture of the
 * exact size, a raster made ahead of time, then a fresh decode. Get runs this search, keyed by
 * reference and pixel size, and Keep files a texture for later frames. With a background worker, a
 * missing SVG size is queued by DecodeInBackground while StandIn supplies another size. The frame
 * counter that EndFrame advances serves both to spot sizes that are still changing and to age out
 * idle textures. Clear resets the lot when the content folder changes.
 */
#include "engine/platform/sdl/SdlPictureCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/platform/sdl/ImageLibrary.h"
#include "engine/platform/sdl/RasterFile.h"

namespace engine {

namespace {
// Upper limit for each side of an SVG raster, applied by RasterStep.
constexpr int MaxRaster = 4096;
// Textures not drawn for this many frames are freed.
constexpr long long IdleFrames = 600;
constexpr long long SweepEvery = 60;
}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

// Destroys the textures, so the renderer they were made with must still exist at this point.
SdlPictureCache::~SdlPictureCache() {
    Clear();
}

// Forgets broken references too, so a picture that failed under the old folder gets another try.
// The frame counter runs on.
void SdlPictureCache::Clear() {
    for (auto& [reference, sizes] : _textures) {
        for (Sized& s : sizes) {
            SDL_DestroyTexture(s.picture.texture);
        }
    }
    _textures.clear();
    _asked.clear();
    _broken.clear();
    _pending.clear();
    // Pictures still being made for the old content are dropped when they arrive.
    _alive = std::make_shared<bool>(true);
}

// Compares the last four characters without regard to case: for "A.SVG" the start is 1 and the
// ending matches. The cast to unsigned char matters because tolower is undefined for negative
// values.
bool SdlPictureCache::IsSvg(const std::string& reference) {
    static constexpr char Ending[] = ".svg";
    if (reference.size() < 4) {
        return false;
    }
    const std::size_t start = reference.size() - 4;
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(reference[start + i])) != Ending[i]) {
            return false;
        }
    }
    return true;
}

// Rounds up and clamps to 1 through 4096: 120.2 gives 121, 0.3 gives 1 and 5000 gives 4096.
int SdlPictureCache::RasterStep(float shown) {
    const int pixels = static_cast<int>(std::ceil(std::max(shown, 1.0f)));
    return std::min(MaxRaster, pixels);
}

SdlPictureCache::Picture SdlPictureCache::Get(const std::string& reference, float shownWidth,
                                              float shownHeight, const Assets& assets, Log& log) {
    if (assets.Root() != _root) {
        Clear();
        _root = assets.Root();
    }
    if (_broken.find(reference) != _broken.end()) {
        return {};
    }
    // Pictures other than SVGs keep 0 x 0 as their key, so one entry serves them however large
    // they are shown.
    int width = 0;
    int height = 0;
    if (IsSvg(reference)) {
        width = RasterStep(shownWidth);
        height = RasterStep(shownHeight);
    }
    auto found = _textures.find(reference);
    if (found != _textures.end()) {
        for (Sized& s : found->second) {
            if (s.width == width && s.height == height) {
                s.lastUsed = _frame;
                // A hit is recorded as well, so that a change of size in the next frame has
                // something to be compared with.
                _asked[reference] = {width, height, _frame};
                return s.picture;
            }
        }
    }
    // A picture whose size changes from one frame to the next (a panel opening) is drawn from
    // the size it has already; it is made at its own size once that holds still.
    Asked& asked = _asked[reference];
    // Asked for at 100 x 100 in frame 50 and 110 x 110 in frame 51, a picture counts as resizing
    // and reuses its newest texture. If frame 52 asks for 110 x 110 again, that size gets made.
    const bool resizing =
        asked.frame >= _frame - 1 && (asked.width != width || asked.height != height);
    asked = {width, height, _frame};
    if (resizing && found != _textures.end() && !found->second.empty()) {
        // Marking the borrowed size as used keeps the sweep from freeing it during a long resize.
        found->second.back().lastUsed = _frame;
        return found->second.back().picture;
    }
    // A width above zero means an SVG here; other pictures go straight to Decode.
    if (_background && width > 0) {
        std::string unreadable;
        const auto file = assets.ResolveFile(reference, unreadable);
        // While the size is on its way, the raster lookup and its digest are skipped in each
        // frame.
        const bool pending = _pending.count({reference, width, height}) != 0;
        if (const Picture raster =
                file && !pending ? LoadRaster(reference, *file, width, height) : Picture{};
            raster.texture != nullptr) {
            return Keep(reference, width, height, raster);
        }
        if (const Picture standIn = file ? StandIn(reference, *file) : Picture{};
            standIn.texture != nullptr) {
            DecodeInBackground(reference, *file, width, height, log);
            return standIn;
        }
    }
    // Reached with a worker too, when an SVG has nothing to stand in for it: it is then made
    // within this frame.
    const Picture picture = Decode(reference, width, height, assets, log);
    if (picture.texture == nullptr) {
        return {};
    }
    _textures[reference].push_back({width, height, picture, _frame});
    return picture;
}

SdlPictureCache::Picture SdlPictureCache::Keep(const std::string& reference, int width, int height,
                                               Picture picture) {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    _textures[reference].push_back({width, height, picture, _frame});
    return picture;
}

SdlPictureCache::Picture SdlPictureCache::Inked(SDL_Texture* texture, RasterFile::Ink ink) {
    return {texture, ink == RasterFile::Ink::Full, ink == RasterFile::Ink::None};
}

SdlPictureCache::Picture SdlPictureCache::LoadRaster(const std::string& reference,
                                                     const std::filesystem::path& file, int width,
                                                     int height) {
    // Pictures drawn at their own size have no raster size to look up.
    if (_rasters.empty() || width <= 0) {
        return {};
    }
    // A digest of 0 counts as no raster, and the caller turns to another source.
    const std::uint64_t source = RasterFile::DigestOf(file);
    RasterFile::Ink ink = RasterFile::Ink::Some;
    SDL_Texture* texture =
        source == 0 ? nullptr
                    : RasterFile::Load(RasterFile::PathFor(_rasters, reference, width, height),
                                       source, _renderer, ink);
    if (texture == nullptr) {
        return {};
    }
    ++_rasterLoads;
    return Inked(texture, ink);
}

// Tries the file, then its raster, then a decode. A failure enters the reference in the broken
// set, which Get checks early, so it is logged once and not retried until Clear.
SdlPictureCache::Picture SdlPictureCache::Decode(const std::string& reference, int width,
                                                 int height, const Assets& assets, Log& log) {
    std::string problem;
    Picture picture;
    if (const auto file = assets.ResolveFile(reference, problem); !file) {
        // `problem` says why: outside the folder, a link leading out, no regular file, too large
    } else if ((picture = LoadRaster(reference, *file, width, height)).texture != nullptr) {
        // made ahead of time: nothing to rasterise
    } else {
        ++_decodes;
        if (SDL_Surface* surface = ImageLibrary::Read(*file, width, height, problem);
            surface != nullptr) {
            picture =
                Inked(SDL_CreateTextureFromSurface(_renderer, surface), RasterFile::InkOf(surface));
            SDL_FreeSurface(surface);
            if (picture.texture == nullptr) {
                problem = SDL_GetError();
            }
        }
    }
    if (picture.texture == nullptr) {
        _broken.insert(reference);
        log.Write("cannot draw the picture " + reference + ": " + problem);
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return picture;
}

// Prefers the size added last. Failing that, it scans the raster folder and keeps the first one
// that loads.
SdlPictureCache::Picture SdlPictureCache::StandIn(const std::string& reference,
                                                  const std::filesystem::path& file) {
    const auto made = _textures.find(reference);
    if (made != _textures.end() && !made->second.empty()) {
        made->second.back().lastUsed = _frame;
        return made->second.back().picture;
    }
    if (_rasters.empty()) {
        return {};
    }
    // A size the build made, for a picture not drawn yet at all.
    std::error_code failure;
    // The 1 x 1 size is a dummy: just the parent folder of the path is used.
    const std::filesystem::path folder =
        RasterFile::PathFor(_rasters, reference, 1, 1).parent_path();
    const std::string prefix = std::filesystem::path(reference).filename().string() + "@";
    // With the error code passed in, a folder that cannot be opened yields an empty loop instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        int width = 0;
        int height = 0;
        // For "door.svg" the prefix is "door.svg@", so a name starting "door.svg@64x32" gives
        // width 64 and height 32.
        if (name.rfind(prefix, 0) == 0 &&
            std::sscanf(name.c_str() + prefix.size(), "%dx%d", &width, &height) == 2) {
            if (const Picture raster = LoadRaster(reference, file, width, height);
                raster.texture != nullptr) {
                return Keep(reference, width, height, raster);
            }
        }
    }
    return {};
}

void SdlPictureCache::DecodeInBackground(const std::string& reference,
                                         const std::filesystem::path& file, int width, int height,
                                         Log& log) {
    if (!_pending.emplace(reference, width, height).second) {
        return;  // on its way (or it failed once, and the stand-in stays)
    }
    struct Made {
        SDL_Surface* surface = nullptr;
        RasterFile::Ink ink = RasterFile::Ink::Some;
        std::string problem;
    };
    // Shared by both callbacks: the work fills it in and the completion takes the surface out and
    // frees it.
    auto made = std::make_shared<Made>();
    // The work touches no member of the cache, just its own copies; the texture is created in the
    // completion, on the main thread that owns the renderer.
    _background(
        [made, file, width, height] {
            made->surface = ImageLibrary::Read(file, width, height, made->problem);
            if (made->surface != nullptr) {
                made->ink = RasterFile::InkOf(made->surface);
            }
        },
        [this, alive = std::weak_ptr<bool>(_alive), made, reference, width, height, &log] {
            // Clear replaces the token and destruction drops it, so an expired one means `this`
            // must not be touched. The surface still has to be freed then; SDL accepts null there.
            const auto cache = alive.lock();
            if (!cache || made->surface == nullptr) {
                if (cache) {
                    log.Write("cannot draw the picture " + reference + ": " + made->problem);
                }
                SDL_FreeSurface(made->surface);
                return;
            }
            ++_decodes;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, made->surface);
            SDL_FreeSurface(made->surface);
            if (texture == nullptr) {
                return;
            }
            Keep(reference, width, height, Inked(texture, made->ink));
            // Taken off the list so that this size can be queued again if the sweep frees it
            // later.
            _pending.erase({reference, width, height});
            ++_generation;
        });
}

void SdlPictureCache::EndFrame() {
    ++_frame;
    if (_frame % SweepEvery != 0) {
        return;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        auto& sizes = it->second;
        for (auto s = sizes.begin(); s != sizes.end();) {
            // A texture last used in frame 10 survives the sweep at 600, being 590 frames old, and
            // goes at 660, when it is 650 old.
            if (_frame - s->lastUsed > IdleFrames) {
                SDL_DestroyTexture(s->picture.texture);
                s = sizes.erase(s);
            } else {
                ++s;
            }
        }
        // Drops a picture with no sizes left; erase returns the next entry, which keeps the
        // iterator valid.
        it = sizes.empty() ? _textures.erase(it) : std::next(it);
    }
}

}  // namespace engine
