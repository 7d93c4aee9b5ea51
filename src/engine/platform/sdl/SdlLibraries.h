#pragma once

#include <string>

namespace engine {

// Starts SDL's video and events and the fonts for as long as it lives; each start is
// matched by its stop, so a window and an offscreen canvas can share one process.
class SdlLibraries {
  public:
    SdlLibraries() = default;
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries() { Stop(); }

    // False, with a one-line reason, when video or fonts cannot start.
    bool Start(std::string& error);
    void Stop();

  private:
    bool _video = false;
    bool _fonts = false;
};

}  // namespace engine
