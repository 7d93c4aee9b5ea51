#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/SceneRequirement.h"

// The gameplay scene: for now the room behind the door and the way back to the menu.
class GameplayScene {
  public:
    static std::vector<SceneRequirement> Requirements();
    static void Build(engine::Scene& scene);
};
