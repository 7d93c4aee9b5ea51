#include "engine/platform/sdl/SdlPictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/io/Assets.h"
#include "engine/io/Log.h"
#include "engine/platform/sdl/RasterFile.h"

namespace engine {

namespace {
// Sizes are rounded up to steps so that a picture being resized does not decode every frame.
constexpr int SizeStep = 16;
constexpr int MaxRaster = 4096;
// Textures not drawn for this many frames are freed.
constexpr long long IdleFrames = 600;
constexpr long long SweepEvery = 60;
}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlPictureCache::~SdlPictureCache() {
    Clear();
}

void SdlPictureCache::Clear() {
    for (auto& [reference, sizes] : _textures) {
        for (Sized& s : sizes) {
            SDL_DestroyTexture(s.picture.texture);
        }
    }
    _textures.clear();
    _broken.clear();
}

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

int SdlPictureCache::RasterStep(float shown) {
    const int pixels = static_cast<int>(std::ceil(std::max(shown, 1.0f)));
    return std::min(MaxRaster, (pixels + SizeStep - 1) / SizeStep * SizeStep);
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
                return s.picture;
            }
        }
    }
    const Picture picture = Decode(reference, width, height, assets, log);
    if (picture.texture == nullptr) {
        return {};
    }
    _textures[reference].push_back({width, height, picture, _frame});
    return picture;
}

SDL_Texture* SdlPictureCache::LoadRaster(const std::string& reference,
                                         const std::filesystem::path& file, int width, int height,
                                         bool& opaque) {
    if (_rasters.empty() || width <= 0) {
        return nullptr;
    }
    const std::uint64_t source = RasterFile::DigestOf(file);
    SDL_Texture* texture =
        source == 0 ? nullptr
                    : RasterFile::Load(RasterFile::PathFor(_rasters, reference, width, height),
                                       source, _renderer, opaque);
    if (texture != nullptr) {
        ++_rasterLoads;
    }
    return texture;
}

SdlPictureCache::Picture SdlPictureCache::Decode(const std::string& reference, int width,
                                                 int height, const Assets& assets, Log& log) {
    std::string problem;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (const auto file = assets.Resolve(reference); !file) {
        problem = "not inside the content folder";
    } else if ((texture = LoadRaster(reference, *file, width, height, opaque)) != nullptr) {
        // made ahead of time: nothing to rasterise
    } else if (SDL_RWops* stream = SDL_RWFromFile(file->string().c_str(), "rb");
               stream == nullptr) {
        problem = "cannot be opened";
    } else {
        ++_decodes;
        SDL_Surface* surface =
            width > 0 ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_Load_RW(stream, 0);
        SDL_RWclose(stream);
        if (surface == nullptr) {
            problem = IMG_GetError();
        } else {
            opaque = RasterFile::IsOpaque(surface);
            texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
            if (texture == nullptr) {
                problem = SDL_GetError();
            }
        }
    }
    if (texture == nullptr) {
        _broken.insert(reference);
        log.Write("cannot draw the picture " + reference + ": " + problem);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, opaque};
}

void SdlPictureCache::EndFrame() {
    ++_frame;
    if (_frame % SweepEvery != 0) {
        return;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        auto& sizes = it->second;
        for (auto s = sizes.begin(); s != sizes.end();) {
            if (_frame - s->lastUsed > IdleFrames) {
                SDL_DestroyTexture(s->picture.texture);
                s = sizes.erase(s);
            } else {
                ++s;
            }
        }
        it = sizes.empty() ? _textures.erase(it) : std::next(it);
    }
}

}  // namespace engine
