#pragma once

#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {

// A host for tests and scripted play: fixed languages, addresses only recorded.
class RecordingHost : public Host {
  public:
    std::vector<std::string> languages;
    std::vector<std::string> openedUrls;

    std::vector<std::string> PreferredLanguages() const override { return languages; }
    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
};

}  // namespace engine
