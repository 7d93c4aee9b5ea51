/*
 * Stores a picture as a small header followed by raw pixels, and loads it back as a texture
 * without decoding anything. Write records the size, a digest of the source file and whether the
 * pixels are all opaque, all clear or mixed. Load accepts a file only if its header, digest and
 * exact length fit, and otherwise returns null. PathFor names the file by reference and size, so
 * writer and reader must pass the same values.
 */
#include "engine/platform/sdl/RasterFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/platform/sdl/MappedFile.h"

namespace engine {

namespace {

constexpr char Magic[8] = {'P', 'D', 'R', 'A', 'S', 'T', 'R', '1'};
// Load refuses larger sides, which also keeps its row length of width * 4 well within an int.
constexpr int MaxSide = 4096;
// The pixel layout textures are made in, so that a loaded raster needs no conversion.
constexpr Uint32 Format = SDL_PIXELFORMAT_ARGB8888;

// Written and read back as raw memory, so the order and sizes of the fields are the file format:
// 32 bytes in the machine's own byte order, with the pixels right behind.
struct Header {
    char magic[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t source;
    std::uint32_t opaque;
    std::uint32_t blank;  // 0 in rasters written before it was told: read as "some shows"
};

// Reads pixels in `Format` until it knows: the first pixel neither clear nor opaque tells "some".
RasterFile::Ink InkOfPixels(const Uint8* pixels, int width, int height, int pitch) {
    bool anyClear = false;
    bool anyShown = false;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * pitch);
        for (int x = 0; x < width; ++x) {
            // Alpha is the top byte of an ARGB8888 pixel read as a whole 32-bit number, whatever
            // the byte order. A value of 0x80 sets both flags at once and ends the search.
            const Uint32 alpha = row[x] >> 24;
            anyClear = anyClear || alpha != 0xFF;
            anyShown = anyShown || alpha != 0;
            if (anyClear && anyShown) {
                return RasterFile::Ink::Some;
            }
        }
    }
    return anyShown ? RasterFile::Ink::Full : RasterFile::Ink::None;
}

}  // namespace

std::filesystem::path RasterFile::PathFor(const std::filesystem::path& folder,
                                          std::string_view reference, int width, int height) {
    return folder / (std::string(reference) + "@" + std::to_string(width) + "x" +
                     std::to_string(height) + ".raster");
}

// Gives 0 for a file that cannot be opened, while an empty file gives the starting value. Changing
// the constants or the order of the two steps would make Load refuse the rasters already written.
std::uint64_t RasterFile::DigestOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return 0;
    }
    std::uint64_t hash = 14695981039346656037ull;
    std::array<char, 4096> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and sets the end flag, so gcount, not the buffer's
        // size, says how many bytes count.
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)]);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

RasterFile::Ink RasterFile::InkOf(SDL_Surface* surface) {
    // With neither an alpha channel nor a palette, whose colours can carry alpha, the pixels need
    // not be looked at.
    if (surface->format->Amask == 0 && surface->format->palette == nullptr) {
        return Ink::Full;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Format, 0);
    if (converted == nullptr) {
        // "Some" claims neither that the picture is opaque nor that it is blank.
        return Ink::Some;
    }
    SDL_LockSurface(converted);
    const Ink ink = InkOfPixels(static_cast<const Uint8*>(converted->pixels), converted->w,
                                converted->h, converted->pitch);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return ink;
}

bool RasterFile::Write(const std::filesystem::path& file, SDL_Surface* surface,
                       std::uint64_t source, std::string& error) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Format, 0);
    if (converted == nullptr) {
        error = SDL_GetError();
        return false;
    }
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.width = static_cast<std::uint32_t>(converted->w);
    header.height = static_cast<std::uint32_t>(converted->h);
    header.source = source;
    SDL_LockSurface(converted);
    const Ink ink = InkOfPixels(static_cast<const Uint8*>(converted->pixels), converted->w,
                                converted->h, converted->pitch);
    header.opaque = ink == Ink::Full ? 1 : 0;
    header.blank = ink == Ink::None ? 1 : 0;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    // Goes row by row because a surface's pitch may include padding, while Load expects rows of
    // exactly width * 4 bytes.
    for (int y = 0; y < converted->h; ++y) {
        out.write(static_cast<const char*>(converted->pixels) + y * converted->pitch,
                  static_cast<std::streamsize>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    // Closing flushes what is still buffered, and a stream's failure flag stays set, so the one
    // check afterwards covers opening, writing and closing.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

SDL_Texture* RasterFile::Load(const std::filesystem::path& file, std::uint64_t source,
                              SDL_Renderer* renderer, Ink& ink) {
    // Mapped, the pixels go from the page cache straight into the texture.
    const MappedFile mapped(file.string(), true);
    const Uint8* data = mapped.Data();
    const std::size_t bytes = mapped.Size();
    if (data == nullptr || bytes < sizeof(Header)) {
        return nullptr;
    }
    Header header{};
    std::memcpy(&header, data, sizeof header);
    // The length must match exactly, so a raster cut short is refused before its pixels are
    // touched: 540 by 960 needs 32 + 540 * 960 * 4 = 2073632 bytes. The product is worked out in
    // size_t.
    const bool whole = std::memcmp(header.magic, Magic, sizeof Magic) == 0 &&
                       header.source == source && header.width > 0 && header.height > 0 &&
                       header.width <= MaxSide && header.height <= MaxSide &&
                       bytes == sizeof header + std::size_t{header.width} * header.height * 4;
    SDL_Texture* texture = nullptr;
    if (whole) {
        const int width = static_cast<int>(header.width);
        const int height = static_cast<int>(header.height);
        texture = SDL_CreateTexture(renderer, Format, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture != nullptr &&
            SDL_UpdateTexture(texture, nullptr, data + sizeof header, width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    // The caller's ink is left as it was when no texture could be made.
    if (texture != nullptr) {
        ink = header.opaque != 0 ? Ink::Full : (header.blank != 0 ? Ink::None : Ink::Some);
    }
    return texture;
}

// An empty path means that SDL cannot tell where the program is. The string from SDL belongs to
// the caller and is freed once the path has its copy.
std::filesystem::path RasterFile::BesideTheProgram() {
    char* folder = SDL_GetBasePath();
    if (folder == nullptr) {
        return {};
    }
    std::filesystem::path path = std::filesystem::path(folder) / "rasters";
    SDL_free(folder);
    return path;
}

}  // namespace engine
