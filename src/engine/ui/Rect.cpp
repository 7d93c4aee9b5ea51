/*
 * Places a rect on the canvas from its anchor, pivot and parents, and moves or grows it towards
 * the screen's edges. LocalPosition feeds LocalMatrix, and WorldMatrix multiplies those up the
 * parent chain at each call, so a parent's change shows at the next query. Growth widens the
 * extent used for corners, centre and Contains but leaves size alone, so children anchored to size
 * stay put.
 */
#include "engine/ui/Rect.h"

#include <algorithm>

namespace engine {

namespace {

bool Has(const std::array<bool, 4>& sides, Side side) {
    return sides[static_cast<int>(side)];
}

}  // namespace

Vector2 Rect::ScreenShift() const {
    if (_screen == nullptr || !edges.Any()) {
        return {};
    }
    Vector2 shift;
    // Left wins when both sides are followed, as Top does below; y grows downwards.
    if (Has(edges.follow, Side::Left)) {
        shift.x = -_screen->SafeBeyond(Side::Left);
    } else if (Has(edges.follow, Side::Right)) {
        shift.x = _screen->SafeBeyond(Side::Right);
    }
    if (Has(edges.follow, Side::Top)) {
        shift.y = -_screen->SafeBeyond(Side::Top);
    } else if (Has(edges.follow, Side::Bottom)) {
        shift.y = _screen->SafeBeyond(Side::Bottom);
    }
    return shift;
}

SideAmounts Rect::ScreenGrowth() const {
    SideAmounts growth{};
    if (_screen == nullptr || !edges.Any()) {
        return growth;
    }
    // Each extended side ends as far out as the screen's edge is past the canvas's, wherever
    // the follow moved the rect; never inwards.
    const Vector2 shift = ScreenShift();
    // How far each side already moved outwards, indexed by Side. With a shift.x of -30 and 50
    // beyond both edges, the left side grows by 20 and the right by 80.
    const float moved[4] = {-shift.x, -shift.y, shift.x, shift.y};
    for (int i = 0; i < 4; ++i) {
        if (edges.extend[i]) {
            growth[i] = std::max(0.0f, _screen->Beyond(static_cast<Side>(i)) - moved[i]);
        }
    }
    return growth;
}

Vector2 Rect::ExtentTopLeft() const {
    const SideAmounts growth = ScreenGrowth();
    return LocalTopLeft() - Vector2{growth[0], growth[1]};
}

Vector2 Rect::ExtentSize() const {
    const SideAmounts growth = ScreenGrowth();
    return size + Vector2{growth[0] + growth[2], growth[1] + growth[3]};
}

Vector2 Rect::LocalPosition() const {
    if (_parent == nullptr) {
        return CanvasSize * anchor + anchoredPosition + ScreenShift();
    }
    // The anchor is measured from the parent's pivot: width 200, pivot 0.5 and anchor 1 give 100.
    return _parent->size * (anchor - _parent->pivot) + anchoredPosition + ScreenShift();
}

Affine Rect::LocalMatrix() const {
    // Applied right to left: scale, then rotation, both about the pivot, then the move.
    return Affine::Translate(LocalPosition()) * Affine::Rotate(eulerAngles.z) *
           Affine::Scale(scale);
}

Affine Rect::WorldMatrix() const {
    const Affine local = LocalMatrix();
    return _parent == nullptr ? local : _parent->WorldMatrix() * local;
}

Vector2 Rect::WorldPosition() const {
    const Affine m = WorldMatrix();
    return {m.tx, m.ty};
}

void Rect::SetWorldPosition(Vector2 world) {
    const Affine parentWorld = _parent == nullptr ? Affine{} : _parent->WorldMatrix();
    const Vector2 local = parentWorld.Inverse().Apply(world);
    // Must match the base in LocalPosition, or the rect would land elsewhere than asked.
    const Vector2 base =
        _parent == nullptr ? CanvasSize * anchor : _parent->size * (anchor - _parent->pivot);
    anchoredPosition = local - base - ScreenShift();
}

std::array<Vector2, 4> Rect::WorldCorners() const {
    const Affine m = WorldMatrix();
    const Vector2 tl = ExtentTopLeft();
    const Vector2 extent = ExtentSize();
    return {m.Apply(tl), m.Apply({tl.x + extent.x, tl.y}), m.Apply(tl + extent),
            m.Apply({tl.x, tl.y + extent.y})};
}

bool Rect::Contains(Vector2 world) const {
    // Testing in local space keeps this right for rotated and scaled rects; the borders count as
    // inside.
    const Vector2 p = WorldMatrix().Inverse().Apply(world);
    const Vector2 tl = ExtentTopLeft();
    const Vector2 extent = ExtentSize();
    return p.x >= tl.x && p.y >= tl.y && p.x <= tl.x + extent.x && p.y <= tl.y + extent.y;
}

Vector2 Rect::WorldCenter() const {
    return WorldMatrix().Apply(ExtentTopLeft() + ExtentSize() * 0.5f);
}

}  // namespace engine
