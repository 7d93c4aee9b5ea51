#include "engine/platform/sdl/ImageLibrary.h"

#include "engine/platform/sdl/SharedLibrary.h"

namespace engine {

namespace {

void Fill(const SharedLibrary& library, ImageLibrary& image, std::string& error) {
#define PARTYDOOR_IMAGE_FIND(name) library.Find(image.name, "IMG_" #name, error);
    PARTYDOOR_IMAGE_FUNCTIONS(PARTYDOOR_IMAGE_FIND)
#undef PARTYDOOR_IMAGE_FIND
}

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
    return SharedLibrary::LoadOnce<ImageLibrary>(Soname, &Fill, error);
}

SDL_Surface* ImageLibrary::Read(const std::filesystem::path& file, int width, int height,
                                std::string& problem) {
    const ImageLibrary* image = Get(problem);
    if (image == nullptr) {
        problem = "no picture library (" + problem + ")";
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
    }
    return surface;
}

bool ImageLibrary::SavePng(SDL_Surface* surface, const std::string& file, std::string& problem) {
    const ImageLibrary* image = Get(problem);
    if (image == nullptr) {
        problem = "no picture library (" + problem + ")";
        return false;
    }
    if (image->SavePNG(surface, file.c_str()) != 0) {
        problem = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
