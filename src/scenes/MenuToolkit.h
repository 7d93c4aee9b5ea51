#pragma once

#include "engine/scene/Scene.h"

// Attaches the small reusable menu components (sound and link buttons) to every object whose
// authored fields name one of them as "component".
class MenuToolkit {
  public:
    static void Attach(engine::Scene& scene);

  private:
    static void AttachUnder(engine::SceneObject& object);
};
