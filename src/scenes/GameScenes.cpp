#include "scenes/GameScenes.h"

#include "engine/Engine.h"

void GameScenes::Register(engine::Engine& /*engine*/, const GameOptions& /*options*/) {}

std::vector<std::string> GameScenes::CheckContent(const engine::Assets& /*assets*/) { return {}; }
