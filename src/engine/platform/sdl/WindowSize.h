#pragma once

namespace engine {

// The size of the first window: the largest 9:16 window that fits the display's usable area
// (with room for a title bar), no larger than the default unless the display is taller than
// 1080 pixels (then two thirds of its height), and never smaller than the minimum that keeps the
// reading texts readable.
class WindowSize {
  public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // The design canvas is 1080 wide; a reading text is at least 39 of its pixels (14 CSS
    // pixels on a phone page 390 wide) and must keep at least 14 pixels on the screen, so the
    // window is at least 1080 * 14 / 39 wide, rounded up, and 9:16.
    static constexpr int CanvasWidth = 1080;
    static constexpr int ReadingTextOnCanvas = 39;
    static constexpr int ReadingTextOnScreen = 14;
    static constexpr int MinimumWidth =
        (CanvasWidth * ReadingTextOnScreen + ReadingTextOnCanvas - 1) / ReadingTextOnCanvas;
    static constexpr int MinimumHeight = (MinimumWidth * 16 + 8) / 9;
    // What a window system's title bar and borders take above the window.
    static constexpr int TitleBar = 40;

    static void Initial(int usableWidth, int usableHeight, int displayHeight, int& width,
                        int& height);
};

}  // namespace engine
