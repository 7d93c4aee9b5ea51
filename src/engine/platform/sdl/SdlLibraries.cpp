#include "engine/platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

void SdlLibraries::Stop() {
    if (_fonts) {
        TTF_Quit();
        _fonts = false;
    }
    if (_video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _video = false;
    }
}

bool SdlLibraries::Start(std::string& error) {
    if (!_video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("video cannot start: ") + SDL_GetError();
            return false;
        }
        _video = true;
    }
    if (!_fonts) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start fonts: ") + TTF_GetError();
            return false;
        }
        _fonts = true;
    }
    // Loading works without it; asking early only moves the decoder's start-up cost here.
    IMG_Init(IMG_INIT_PNG);
    return true;
}

}  // namespace engine
