#pragma once

#include <string>
#include <vector>

namespace engine {

class Log;

// What the game may ask of the device, implemented by each platform.
class Host {
  public:
    virtual ~Host() = default;
    // Language codes the device prefers, best first ("de", "pt-BR", ...).
    virtual std::vector<std::string> PreferredLanguages() const = 0;
    // Opens a web address in the device's browser; false when it could not.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The engine that the host serves gives its log while it lives (null when it goes), for a
    // host that reports what it does.
    virtual void Bind(Log* /*log*/) {}
};

}  // namespace engine
