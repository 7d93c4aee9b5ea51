/*
 * Keeps each address in call order, logs it if a log is bound, and reports success.
 */
#include "engine/platform/headless/HeadlessHost.h"

#include "engine/io/Log.h"

namespace engine {

bool HeadlessHost::OpenUrl(const std::string& url) {
    _opened.push_back(url);
    if (_log != nullptr) {
        _log->Write("open url: " + url);
    }
    return true;
}

}  // namespace engine
