#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Vector.h"

namespace engine {

// Draws a picture (or a plain colour when it has none) over its object's rect.
class ImageView : public Component {
  public:
    std::string picture;  // asset reference inside the content folder; empty = plain colour
    Color color{};
    bool raycastTarget = true;  // whether it catches touches (and so covers what lies below)
    bool preserveAspect = false;
};

}  // namespace engine
