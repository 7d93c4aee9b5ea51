#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Vector.h"

namespace engine {

// Places the active children in rows of cells; when disabled the children keep their places.
class GridLayout : public Component {
  public:
    Vector2 cellSize{200.0f, 200.0f};
    Vector2 spacing{0.0f, 0.0f};
    Vector2 padding{0.0f, 0.0f};  // left and top
    int columns = 1;
    bool centerRows = true;

    // Applies the layout now; also runs every frame while enabled.
    void Arrange();

  protected:
    void Update(float deltaTime) override;
};

}  // namespace engine
