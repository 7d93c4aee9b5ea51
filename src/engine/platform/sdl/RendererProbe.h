#pragma once

#include <sys/types.h>

#include "engine/platform/RendererChoice.h"

namespace engine {

// Finds out what the window's accelerated renderer would draw with, in a child process: making a
// GL context loads the GL libraries, and a rasteriser on the processor among them stays loaded
// (tens of megabytes and a thread per core) for as long as the process lives, even when the
// window then draws without it. The child is the game binary itself, started again with
// ProbeVariable set; its entry point hands over to Run at once.
class RendererProbe {
  public:
    static constexpr const char* ProbeVariable = "PARTYDOOR_RENDERER_PROBE";

    RendererProbe() = default;
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;
    ~RendererProbe();

    // Starts the child; false when it cannot be started here (nor from a binary that never asked
    // Asked, which would not answer).
    bool Start();
    // Waits for the child's answer; false when none came (then `facts` is unchanged).
    bool Finish(RendererChoice::Facts& facts);

    // True in the child. The entry point asks first thing, and so offers to answer.
    static bool Asked();
    // The child's whole work: opens a hidden window and its accelerated renderer and prints what
    // it is; the process's exit code.
    static int Run();

  private:
    pid_t _child = -1;
    int _answer = -1;  // the read end of the child's standard output
};

}  // namespace engine
