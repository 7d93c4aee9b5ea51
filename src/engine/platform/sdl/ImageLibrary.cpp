#include "engine/platform/sdl/ImageLibrary.h"

#include "engine/platform/sdl/SharedLibrary.h"

namespace engine {

namespace {

void Fill(const SharedLibrary& library, ImageLibrary& image, std::string& error) {
#define PARTYDOOR_IMAGE_FIND(name) library.Find(image.name, "IMG_" #name, error);
    PARTYDOOR_IMAGE_FUNCTIONS(PARTYDOOR_IMAGE_FIND)
#undef PARTYDOOR_IMAGE_FIND
}

// An SVG drawn at a size of another shape than its own is scaled to fit and falls short of the
// surface's last column or row by a fraction of a pixel, which it then only partly covers: a
// picture meant to fill its rect to the edge (a background) would show a faint seam there, and
// its edge, repeated out to the screen's sides, a darker band. Where the last column or row is
// partly covered and the one before it opaque, the last one is made the same.
void FillShortEdges(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    if (format.BytesPerPixel != 4 || format.Amask == 0 || surface->w < 2 || surface->h < 2 ||
        SDL_LockSurface(surface) != 0) {
        return;
    }
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const auto at = [&](int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(pixels + y * surface->pitch)[x];
    };
    const Uint32 full = format.Amask;
    const auto fill = [full](Uint32& edge, Uint32 inner) {
        const Uint32 alpha = edge & full;
        if ((inner & full) == full && alpha != 0 && alpha != full) {
            edge = inner;
        }
    };
    for (int y = 0; y < surface->h; ++y) {
        fill(at(surface->w - 1, y), at(surface->w - 2, y));
    }
    for (int x = 0; x < surface->w; ++x) {
        fill(at(x, surface->h - 1), at(x, surface->h - 2));
    }
    SDL_UnlockSurface(surface);
}

// The library for a picture to be read or written, or null with `problem` saying it is missing.
const ImageLibrary* ForPicture(std::string& problem) {
    const ImageLibrary* image = ImageLibrary::Get(problem);
    if (image == nullptr) {
        problem = "no picture library (" + problem + ")";
    }
    return image;
}

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce<ImageLibrary>(Soname, &Fill, error);
}

SDL_Surface* ImageLibrary::Read(const std::filesystem::path& file, int width, int height,
                                std::string& problem) {
    const ImageLibrary* image = ForPicture(problem);
    if (image == nullptr) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) {
        problem = "cannot be opened";
        return nullptr;
    }
    SDL_Surface* surface =
        width > 0 ? image->LoadSizedSVG_RW(stream, width, height) : image->Load_RW(stream, 0);
    SDL_RWclose(stream);
    if (surface == nullptr) {
        problem = IMG_GetError();
    } else if (width > 0) {
        FillShortEdges(surface);
    }
    return surface;
}

bool ImageLibrary::SavePng(SDL_Surface* surface, const std::string& file, std::string& problem) {
    const ImageLibrary* image = ForPicture(problem);
    if (image == nullptr) {
        return false;
    }
    if (image->SavePNG(surface, file.c_str()) != 0) {
        problem = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
