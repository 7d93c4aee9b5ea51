/*
 * Fits the design canvas into a window once, in the constructor; the mappings and the screen area
 * then reuse that one scale and offset.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Rect.h"

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight) {
    // A window of zero or negative size counts as one pixel, which keeps the scale, a divisor
    // further down, above zero.
    const int w = std::max(windowWidth, 1);
    const int h = std::max(windowHeight, 1);
    _scale = std::min(static_cast<float>(w) / Rect::CanvasSize.x,
                      static_cast<float>(h) / Rect::CanvasSize.y);
    // Capped at the window, so rounding up cannot make a bar negative.
    _width = std::min(w, static_cast<int>(std::lround(Rect::CanvasSize.x * _scale)));
    _height = std::min(h, static_cast<int>(std::lround(Rect::CanvasSize.y * _scale)));
    _x = (w - _width) / 2;
    _y = (h - _height) / 2;
    _windowWidth = w;
    _windowHeight = h;
}

ScreenArea Letterbox::Screen(SideAmounts insets) const {
    // The right and bottom bars take the odd pixel: of 5 spare across, 2 lie left and 3 right.
    const SideAmounts beyond{static_cast<float>(_x) / _scale, static_cast<float>(_y) / _scale,
                             static_cast<float>(_windowWidth - _x - _width) / _scale,
                             static_cast<float>(_windowHeight - _y - _height) / _scale};
    SideAmounts safe{};
    for (std::size_t i = 0; i < insets.size(); ++i) {
        safe[i] = insets[i] / _scale;
    }
    return ScreenArea(beyond, safe);
}

Vector2 Letterbox::ToCanvas(Vector2 window) const {
    return {(window.x - static_cast<float>(_x)) / _scale,
            (window.y - static_cast<float>(_y)) / _scale};
}

Vector2 Letterbox::ToWindow(Vector2 canvas) const {
    return {static_cast<float>(_x) + canvas.x * _scale, static_cast<float>(_y) + canvas.y * _scale};
}

}  // namespace engine
