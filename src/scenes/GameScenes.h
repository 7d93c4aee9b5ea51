#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
class Engine;
}  // namespace engine

// What the command line tells the game itself.
struct GameOptions {
    bool noAds = false;
};

// The game's scenes: their layout files, the builders that attach the game's components, and the
// check of every content file before the first scene opens.
class GameScenes {
  public:
    static constexpr const char* StartScene = "scenes/start.json";
    static constexpr const char* MenuScene = "scenes/menu.json";
    static constexpr const char* GameplayScene = "scenes/gameplay.json";
    static constexpr const char* EmptyScene = "scenes/empty.json";

    // Registers every scene's builder with the engine's scene manager.
    static void Register(engine::Engine& engine, const GameOptions& options);
    // Reads and checks every content file; one line per problem, naming file and field.
    static std::vector<std::string> CheckContent(const engine::Assets& assets);
};
