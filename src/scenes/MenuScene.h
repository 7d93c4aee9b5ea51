#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/SceneRequirement.h"

// The menu scene: the main menu with its confirmation, settings, sound and link buttons.
class MenuScene {
  public:
    static std::vector<SceneRequirement> Requirements();
    static void Build(engine::Scene& scene);
};
