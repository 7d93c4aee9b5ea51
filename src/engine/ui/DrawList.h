#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ScreenArea.h"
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
    Color color;       // fade groups and dimming already applied
    SideAmounts grow;  // how far each side reaches out to the screen's edges (left, top, ...)

    // The rectangle drawn: a picture fills the authored rect, and the grown margins around it
    // repeat its edges, so that it is never stretched out of shape; a colour fills it all.
    Vector2 ExtentTopLeft() const { return {topLeft.x - grow[0], topLeft.y - grow[1]}; }
    Vector2 ExtentSize() const { return {size.x + grow[0] + grow[2], size.y + grow[1] + grow[3]}; }
    bool Grown() const { return grow != SideAmounts{}; }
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
