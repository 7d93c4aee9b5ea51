#pragma once

#include <cstdint>

namespace engine {

class DrawList;

// What a picture shows besides its draw list: the output's size in pixels and the generation of
// the pictures the output has loaded (a picture that arrived shows where a stand-in was).
struct FrameSurface {
    int width = 0;
    int height = 0;
    std::uint64_t pictures = 0;
};

// What a platform does for the frame driver: says what its output is now, and shows a frame on it.
class FramePresenter {
  public:
    virtual ~FramePresenter() = default;

    // The output as the next frame would be drawn on it.
    virtual FrameSurface Surface() = 0;
    // Draws `list` on the output and shows it; `whole` when nothing of the picture on screen may
    // be kept (the first frame, pixels lost, a forced frame).
    virtual void Present(const DrawList& list, bool whole) = 0;
    // Whether the frame just presented shows every picture it names (none still on its way).
    virtual bool Complete() const { return true; }
    // Makes what `list` shows and the output has not made yet (its pictures' and texts'
    // textures), for about `seconds` at most; the seconds it spent making, 0 when everything was
    // made already (presenting the list now makes nothing).
    virtual double MakeReady(const DrawList& list, double seconds) {
        (void)list;
        (void)seconds;
        return 0.0;
    }
};

}  // namespace engine
