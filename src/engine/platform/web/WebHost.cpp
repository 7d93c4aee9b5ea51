/*
 * Asks the browser for its preferred languages and opens addresses in new tabs, through two small
 * JavaScript functions. The languages cross as one comma-joined string, which is split here and
 * then freed.
 */
#include "engine/platform/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// navigator.languages, best first, joined by commas, in memory the caller frees.
EM_JS(char*, pd_host_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
    const text = list.filter(code => code).join(",");
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// A new tab that cannot reach back into the game's page.
EM_JS(int, pd_host_open, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        // With noopener the call returns null even when a tab opens, so only an exception counts
        // as failure.
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace engine {

std::vector<std::string> WebHost::PreferredLanguages() const {
    char* joined = pd_host_languages();
    std::vector<std::string> codes;
    std::string code;
    for (const char* c = joined; *c != '\0'; ++c) {
        if (*c == ',') {
            codes.push_back(code);
            code.clear();
        } else {
            code.push_back(*c);
        }
    }
    // The last code has no comma after it: "en-US,tr" gives two codes, and an empty string gives
    // none.
    if (!code.empty()) {
        codes.push_back(code);
    }
    std::free(joined);
    return codes;
}

bool WebHost::OpenUrl(const std::string& url) {
    return pd_host_open(url.c_str()) != 0;
}

}  // namespace engine
