#pragma once

#include <vector>

#include "engine/ui/Vector.h"

namespace engine {

class ImageView;
class Scene;
class SceneObject;
class TextLabel;

// One thing to draw: a picture or colour, or a text, over a rect placed by a world transform.
struct DrawItem {
    const SceneObject* object = nullptr;
    const ImageView* image = nullptr;  // set for pictures and plain colours
    const TextLabel* label = nullptr;  // set for texts
    Affine world;                      // local (pivot-centred) space to canvas
    Vector2 topLeft;                   // local rectangle, relative to the pivot
    Vector2 size;
    Color color;  // fade groups and dimming already applied
};

// Walks the visible scenes in drawing order (later siblings on top) and lists what to draw.
class DrawList {
  public:
    void Collect(const std::vector<Scene*>& drawOrder);
    const std::vector<DrawItem>& Items() const { return _items; }

  private:
    void Visit(const SceneObject& object, float alpha);
    std::vector<DrawItem> _items;
};

}  // namespace engine
