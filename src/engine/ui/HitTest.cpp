/*
 * Finds the object under a canvas point by walking the scene trees in the reverse of drawing
 * order, so the first hit is the one drawn on top. ButtonAt builds on Topmost, which runs Search
 * from each root, while IsVisible climbs the parents instead. The draw order is held by reference,
 * so the vector given to the constructor must outlive this object.
 */
#include "engine/ui/HitTest.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

bool HitTest::IsVisible(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return false;
    }
    // The climb starts at the object itself, so its own fade group counts as well.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<FadeGroup>();
        if (group != nullptr && group->IsActiveAndEnabled() && group->alpha <= 0.0f) {
            return false;
        }
    }
    return true;
}

SceneObject* HitTest::Search(SceneObject& object, Vector2 point, bool touchesAllowed) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return nullptr;
    }
    if (const auto* group = object.GetComponent<FadeGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        if (group->alpha <= 0.0f) {
            return nullptr;
        }
        // Once a group refuses touches, a group nested inside it cannot allow them again.
        touchesAllowed = touchesAllowed && group->takesTouches;
    }
    const auto& children = object.Children();
    // Children come before the object because they are drawn over it. They are searched even when
    // the point is outside this rect, so a child that sticks out can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (SceneObject* hit = Search(**it, point, touchesAllowed)) {
            return hit;
        }
    }
    if (!touchesAllowed) {
        return nullptr;
    }
    const auto* image = object.GetComponent<ImageView>();
    const auto* label = object.GetComponent<TextLabel>();
    const bool catches =
        (image != nullptr && image->IsActiveAndEnabled() && image->raycastTarget) ||
        (label != nullptr && label->IsActiveAndEnabled() && label->raycastTarget);
    return catches && object.GetRect().Contains(point) ? &object : nullptr;
}

SceneObject* HitTest::Topmost(Vector2 point) const {
    for (auto scene = _drawOrder.rbegin(); scene != _drawOrder.rend(); ++scene) {
        const auto& roots = (*scene)->Roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            if (SceneObject* hit = Search(**it, point, true)) {
                return hit;
            }
        }
    }
    return nullptr;
}

Button* HitTest::ButtonAt(Vector2 point) const {
    SceneObject* hit = Topmost(point);
    if (hit == nullptr) {
        return nullptr;
    }
    // The topmost object alone decides: if it belongs to no button, or to one that refuses clicks,
    // the tap is not passed on to a button lying beneath.
    Button* button = hit->GetComponentInParent<Button>();
    return button != nullptr && button->AcceptsClicks() ? button : nullptr;
}

}  // namespace engine
