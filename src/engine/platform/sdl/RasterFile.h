#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A picture rasterised ahead of time at one size: a small header (size, whether every pixel is
// opaque or none shows, a digest of the picture file it was made from) and the pixels as they go
// into a texture, so that loading one is a file read. A file that is missing, stale (its picture
// changed) or damaged reads as nothing, and the picture is rasterised from its source instead.
class RasterFile {
  public:
    // Where the raster of `reference` at width x height lives under `folder`.
    static std::filesystem::path PathFor(const std::filesystem::path& folder,
                                         std::string_view reference, int width, int height);
    // A digest of a file's bytes (FNV-1a, 64 bits); 0 when it cannot be read.
    static std::uint64_t DigestOf(const std::filesystem::path& file);

    // Writes `surface` (any format) as the raster of a source with digest `source`.
    static bool Write(const std::filesystem::path& file, SDL_Surface* surface, std::uint64_t source,
                      std::string& error);
    // How much of a picture shows: none of its pixels, some, or every one of them fully.
    enum class Ink { None, Some, Full };

    // A texture of the raster when the file is whole and was made from a source with digest
    // `source`; null otherwise. `ink` tells how much of it shows. The pixels are mapped from the
    // file, so that making the texture is the only copy.
    static SDL_Texture* Load(const std::filesystem::path& file, std::uint64_t source,
                             SDL_Renderer* renderer, Ink& ink);

    // The folder of the rasters the build made for the default window, beside the program that
    // runs; empty when the system cannot say where that is.
    static std::filesystem::path BesideTheProgram();

    // How much of `surface` shows.
    static Ink InkOf(SDL_Surface* surface);
};

}  // namespace engine
