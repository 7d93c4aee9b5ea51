/*
 * Asks SDL for the user's languages and to open addresses, on Linux searching PATH first for the
 * program that does the opening.
 */
#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

std::vector<std::string> SdlHost::PreferredLanguages() const {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return codes;
    }
    // The array ends at an entry whose language is null. Only the language is kept, so "en" with
    // country "US" gives "en".
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        codes.emplace_back(l->language);
    }
    SDL_free(locales);
    return codes;
}

bool SdlHost::OpenUrl(const std::string& url) {
#if defined(__linux__)
    // SDL hands the address to xdg-open and cannot tell when there is none to start.
    if (!HasProgram("xdg-open")) {
        return false;
    }
#endif
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlHost::HasProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // Without a further colon, find gives npos and min turns it into the length. For
        // "/usr/bin:/bin" end is 8, then 13; start becomes 14 and the loop ends.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace engine
