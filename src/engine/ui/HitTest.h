#pragma once

#include <vector>

#include "engine/ui/Vector.h"

namespace engine {

class Button;
class Scene;
class SceneObject;

// Finds what a finger touches: the topmost visible object that catches touches under a point.
class HitTest {
  public:
    explicit HitTest(const std::vector<Scene*>& drawOrder) : _drawOrder(drawOrder) {}

    // The topmost touch-catching object under the point, or null.
    SceneObject* Topmost(Vector2 point) const;
    // The button that would take a tap at the point: the nearest button at or above the
    // topmost object, if it accepts clicks; otherwise null.
    Button* ButtonAt(Vector2 point) const;

    // Whether the object is drawn at all: active, and no fade group above it at alpha 0.
    static bool IsVisible(const SceneObject& object);

  private:
    static SceneObject* Search(SceneObject& object, Vector2 point, bool touchesAllowed);
    const std::vector<Scene*>& _drawOrder;
};

}  // namespace engine
