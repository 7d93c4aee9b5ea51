#pragma once

#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {

// The browser as the device: the languages the browser prefers, and addresses opened in a new tab.
class WebHost : public Host {
  public:
    std::vector<std::string> PreferredLanguages() const override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace engine
