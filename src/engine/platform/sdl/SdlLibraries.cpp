/*
 * Starts SDL's video and events and then the font library, and takes them down in reverse. A flag
 * for each part records what is running, so Start and Stop can be repeated and Start resumes where
 * an earlier attempt failed.
 */
#include "engine/platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Window systems probed while video starts print their own complaints ("XDG_RUNTIME_DIR is
// invalid or not set") straight to standard error; what matters comes back through SDL_GetError.
class QuietStandardError {
  public:
    // Descriptor 2 itself is redirected, which also silences libraries that write without stdio.
    // If either call fails, standard error stays as it was.
    QuietStandardError() {
#if defined(__unix__)
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && sink >= 0) {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0) {
            close(sink);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    // Flushes first, so that text buffered meanwhile goes to the sink and not to the restored
    // stream.
    ~QuietStandardError() {
#if defined(__unix__)
        if (_saved >= 0) {
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
#endif
    }

  private:
    int _saved = -1;
};

}  // namespace

void SdlLibraries::Stop() {
    if (_fonts) {
        TTF_Quit();
        _fonts = false;
    }
    if (_video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _video = false;
    }
}

// When fonts fail, video stays started: a later Start tries only the fonts again, and Stop still
// shuts video down.
bool SdlLibraries::Start(std::string& error) {
    if (!_video) {
        int failed = 0;
        {
            const QuietStandardError quiet;
            failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (failed != 0) {
            error = std::string("video cannot start: ") + SDL_GetError();
            return false;
        }
        _video = true;
    }
    if (!_fonts) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start fonts: ") + TTF_GetError();
            return false;
        }
        _fonts = true;
    }
    return true;
}

}  // namespace engine
