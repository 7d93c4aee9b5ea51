#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRequirement.h"

// The start scene: the services object with the ad service, scene loader and pause beside it.
class StartScene {
  public:
    static std::vector<SceneRequirement> Requirements();
    static void Build(engine::Scene& scene, const GameOptions& options);
};
