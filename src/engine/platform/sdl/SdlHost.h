#pragma once

#include <string>

#include "engine/Host.h"

namespace engine {

// The desktop device: preferred languages from the OS locale, addresses opened in the browser.
class SdlHost : public Host {
  public:
    std::vector<std::string> PreferredLanguages() const override;
    // False when no browser or link handler can be started.
    bool OpenUrl(const std::string& url) override;

    // Whether an executable of that name is on the PATH.
    static bool HasProgram(const std::string& name);
};

}  // namespace engine
