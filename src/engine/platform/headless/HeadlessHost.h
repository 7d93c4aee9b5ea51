#pragma once

#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {

// The scripted device: the language given on the command line; opened addresses are logged.
class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(std::vector<std::string> languages) : _languages(std::move(languages)) {}
    std::vector<std::string> PreferredLanguages() const override { return _languages; }
    bool OpenUrl(const std::string& url) override;
    void Bind(Log* log) override { _log = log; }
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

  private:
    std::vector<std::string> _languages;
    std::vector<std::string> _opened;
    Log* _log = nullptr;
};

}  // namespace engine
