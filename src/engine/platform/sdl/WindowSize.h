#pragma once

namespace engine {

// The size of the first window: the largest 9:16 window that fits the display's usable area
// (with room for a title bar), no larger than the default unless the display is taller than
// 1080 pixels (then two thirds of its height), and never smaller than the minimum that keeps the
// buttons usable.
class WindowSize {
  public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    static constexpr int MinimumWidth = 270;
    static constexpr int MinimumHeight = 480;
    // What a window system's title bar and borders take above the window.
    static constexpr int TitleBar = 40;

    static void Initial(int usableWidth, int usableHeight, int displayHeight, int& width,
                        int& height);
};

}  // namespace engine
