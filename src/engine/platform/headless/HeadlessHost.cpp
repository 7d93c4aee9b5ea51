/*
 * Records the addresses the game asks to open and logs them when an engine exists.
 */
#include "engine/platform/headless/HeadlessHost.h"

#include "engine/Engine.h"

namespace engine {

bool HeadlessHost::OpenUrl(const std::string& url) {
    _opened.push_back(url);
    if (Engine::Exists()) {
        Engine::Get().Logger().Write("open url: " + url);
    }
    return true;
}

}  // namespace engine
