#include "engine/platform/web/WebHost.h"

#include <cstdlib>

// The page's side of these is in WebHost.js (a --js-library of the web build).
extern "C" {
char* pd_host_languages();
int pd_host_open(const char* url);
}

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
