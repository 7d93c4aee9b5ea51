#pragma once

#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {

// A device whose language is set from outside (--device-language); everything else is the
// wrapped device's.
class LanguageOverrideHost : public Host {
  public:
    LanguageOverrideHost(Host& device, std::string language)
        : _device(device), _language(std::move(language)) {}
    std::vector<std::string> PreferredLanguages() const override { return {_language}; }
    bool OpenUrl(const std::string& url) override { return _device.OpenUrl(url); }
    void Bind(Log* log) override { _device.Bind(log); }

  private:
    Host& _device;
    std::string _language;
};

}  // namespace engine
