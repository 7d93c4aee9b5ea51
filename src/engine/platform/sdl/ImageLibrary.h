#pragma once

#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace engine {

// The functions of SDL's picture library, read from its library the first time a picture is drawn
// from its source or a screenshot is saved, rather than when the program starts: with its
// decoders' libraries it would otherwise be loaded before the first menu frame, which draws
// only pictures rasterised ahead of time.
struct ImageLibrary {
// Each function the game calls, as `Name` for the library's `IMG_Name`.
#define PARTYDOOR_IMAGE_FUNCTIONS(X) X(Load_RW) X(LoadSizedSVG_RW) X(SavePNG)
#define PARTYDOOR_IMAGE_MEMBER(name) decltype(&IMG_##name) name = nullptr;
    PARTYDOOR_IMAGE_FUNCTIONS(PARTYDOOR_IMAGE_MEMBER)
#undef PARTYDOOR_IMAGE_MEMBER

    // The system's name of the library (the package's check finds it in the program).
    static constexpr char Soname[] = "libSDL2_image-2.0.so.0";

    // The library, loaded once for the whole program on the first call from any thread; null, with
    // a one-line reason (the same at every call), when the library or a function is missing.
    static const ImageLibrary* Get(std::string& error);

    // A picture file read into a new surface: an SVG drawn at `width`×`height` when `width` is
    // above 0, any picture at its own size otherwise. Null, with a one-line reason, when it
    // cannot be.
    static SDL_Surface* Read(const std::filesystem::path& file, int width, int height,
                             std::string& problem);
    // Writes the surface as a PNG file; false with a one-line reason when it cannot.
    static bool SavePng(SDL_Surface* surface, const std::string& file, std::string& problem);
};

}  // namespace engine
