/*
 * Turns a rect's anchor, offset, rotation and scale into canvas coordinates and back.
 * LocalPosition feeds LocalMatrix, WorldMatrix chains that through the parents, and the other
 * queries build on it; nothing is cached, so each call walks up the parents again.
 */
#include "engine/ui/Rect.h"

namespace engine {

Vector2 Rect::LocalPosition() const {
    if (_parent == nullptr) {
        return CanvasSize * anchor + anchoredPosition;
    }
    // A parent's local origin is its pivot: in a parent 200 wide, anchor 1 with pivot 0.5 lies 100
    // to the right.
    return _parent->size * (anchor - _parent->pivot) + anchoredPosition;
}

Affine Rect::LocalMatrix() const {
    // Applied from right to left: scale, turn, then move, so both scale and rotation act about the
    // pivot.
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
    // The same anchor point as in LocalPosition; the two must stay in step.
    const Vector2 base =
        _parent == nullptr ? CanvasSize * anchor : _parent->size * (anchor - _parent->pivot);
    anchoredPosition = local - base;
}

std::array<Vector2, 4> Rect::WorldCorners() const {
    const Affine m = WorldMatrix();
    const Vector2 tl = LocalTopLeft();
    return {m.Apply(tl), m.Apply({tl.x + size.x, tl.y}), m.Apply(tl + size),
            m.Apply({tl.x, tl.y + size.y})};
}

bool Rect::Contains(Vector2 world) const {
    const Vector2 p = WorldMatrix().Inverse().Apply(world);
    const Vector2 tl = LocalTopLeft();
    return p.x >= tl.x && p.y >= tl.y && p.x <= tl.x + size.x && p.y <= tl.y + size.y;
}

Vector2 Rect::WorldCenter() const {
    const Vector2 tl = LocalTopLeft();
    return WorldMatrix().Apply(tl + size * 0.5f);
}

}  // namespace engine
