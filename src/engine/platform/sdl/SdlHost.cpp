#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> SdlHost::PreferredLanguages() const {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return codes;
    }
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        codes.emplace_back(l->language);
    }
    SDL_free(locales);
    return codes;
}

bool SdlHost::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
