#pragma once

#include <array>

#include "engine/ui/ScreenArea.h"
#include "engine/ui/Vector.h"

namespace engine {

// The placement of a scene object: an anchor in the parent's rectangle, an offset of the pivot
// from that anchor, a size, a pivot, a rotation and a scale. World values go through the parents.
class Rect {
  public:
    // The canvas every root rect is placed in (pixels of the 1080x1920 design canvas).
    static constexpr Vector2 CanvasSize{1080.0f, 1920.0f};

    Vector2 anchor{0.5f, 0.5f};  // point of the parent's rect, 0..1 from its top-left corner
    Vector2 anchoredPosition{};  // pivot's offset from the anchor point, in parent units
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};  // point of this rect, 0..1 from its top-left corner
    Vector3 eulerAngles{};      // degrees; z turns the rect on screen
    Vector2 scale{1.0f, 1.0f};
    // The screen edges this rect keeps to beyond the design canvas (none by default). The
    // distances are canvas units: meant for objects whose parents are neither scaled nor turned.
    EdgeRule edges{};

    const Rect* Parent() const { return _parent; }

    // Transform from this rect's local space (origin at the pivot) to canvas space.
    Affine WorldMatrix() const;
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 world);
    // How far the screen's edges move this rect, in canvas units (zero on the canvas's own shape).
    Vector2 ScreenShift() const;
    // How far each side of the drawn and touched extent reaches out past the authored rect.
    SideAmounts ScreenGrowth() const;
    // The drawn and touched extent: the authored rect, with the sides extended to the screen.
    Vector2 ExtentTopLeft() const;
    Vector2 ExtentSize() const;
    // Corners of the extent in canvas space: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> WorldCorners() const;
    // Whether a canvas point lies inside this rect's extent, rotation and scale included.
    bool Contains(Vector2 world) const;
    // The centre of the rect's extent on the canvas.
    Vector2 WorldCenter() const;
    // The local rectangle's top-left corner relative to the pivot.
    Vector2 LocalTopLeft() const { return {-pivot.x * size.x, -pivot.y * size.y}; }

  private:
    friend class SceneObject;
    Affine LocalMatrix() const;
    Vector2 LocalPosition() const;

    const Rect* _parent = nullptr;
    // The screen of the scene the rect's object is in; none (the canvas) in a scratch scene.
    const ScreenArea* _screen = nullptr;
};

}  // namespace engine
