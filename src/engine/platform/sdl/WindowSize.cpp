/*
 * Picks a height from the display, caps it by the usable area, then derives the width from it.
 */
#include "engine/platform/sdl/WindowSize.h"

#include <algorithm>

namespace engine {

void WindowSize::Initial(int usableWidth, int usableHeight, int displayHeight, int& width,
                         int& height) {
    int tall = displayHeight > 1080 ? displayHeight * 2 / 3 : DefaultHeight;
    tall = std::min({tall, usableHeight - TitleBar, usableWidth * 16 / 9});
    height = std::max(tall, MinimumHeight);
    // Adding 8 rounds to nearest: 960 gives 540.
    width = std::max((height * 9 + 8) / 16, MinimumWidth);
}

}  // namespace engine
