#pragma once

#include "engine/Host.h"

namespace engine {

// The desktop device: preferred languages from the OS locale, addresses opened in the browser.
class SdlHost : public Host {
  public:
    std::vector<std::string> PreferredLanguages() const override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace engine
