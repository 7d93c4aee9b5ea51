#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Vector.h"

namespace engine {

class Button;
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
    // `held` is the button a finger is down on, drawn darker while it is held.
    void Collect(const std::vector<Scene*>& drawOrder, const Button* held = nullptr);
    const std::vector<DrawItem>& Items() const { return _items; }
    // What one item looks like, as a number that changes whenever it would be drawn otherwise.
    static std::uint64_t ItemSignature(const DrawItem& item);
    // A digest of everything that shows: two lists with the same signature draw the same
    // picture, so a frame whose signature did not change need not be drawn again.
    std::uint64_t Signature() const;

  private:
    void Visit(const SceneObject& object, float alpha);
    std::vector<DrawItem> _items;
    const Button* _held = nullptr;
};

}  // namespace engine
