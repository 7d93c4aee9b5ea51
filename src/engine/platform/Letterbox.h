#pragma once

#include "engine/ui/ScreenArea.h"
#include "engine/ui/Vector.h"

namespace engine {

// Where the design canvas sits inside a window: the largest uniform scale that fits, centred,
// with bars on the sides left over. Maps points both ways for drawing and for input.
class Letterbox {
  public:
    Letterbox() = default;
    Letterbox(int windowWidth, int windowHeight);

    float Scale() const { return _scale; }
    // The canvas area in window pixels, whole pixels so the bars have crisp edges.
    int X() const { return _x; }
    int Y() const { return _y; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The whole window around the canvas in canvas units, with the safe area that `insets`
    // (window pixels in from each edge: left, top, right, bottom) leave.
    ScreenArea Screen(SideAmounts insets = {}) const;

    Vector2 ToCanvas(Vector2 window) const;
    Vector2 ToWindow(Vector2 canvas) const;

  private:
    float _scale = 1.0f;
    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
};

}  // namespace engine
