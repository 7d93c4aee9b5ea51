#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
class ComponentRegistry;
class Engine;
class TextMeasure;
}  // namespace engine

// What the command line tells the game itself.
struct GameOptions {
    bool noAds = false;
};

// What the content check found: problems stop the game; warnings name what it plays with a
// fall-back (our own pack has none).
struct ContentReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// The game's scenes, the registration of the game's component types, and the check of every
// content file before the first scene opens. Scenes are their layouts in content/scenes/.
class GameScenes {
  public:
    static constexpr const char* StartScene = "scenes/start.json";
    static constexpr const char* MenuScene = "scenes/menu.json";
    static constexpr const char* GameplayScene = "scenes/gameplay.json";
    static constexpr const char* EmptyScene = "scenes/empty.json";
    // Beside the build's rasters: the stamp of the content folder when it last passed the check.
    static constexpr const char* CheckedStamp = "content-checked.stamp";

    // Every scene's layout file.
    static std::vector<std::string> Layouts();
    // Registers every component type that layouts may name.
    static void Register(engine::Engine& engine, const GameOptions& options);
    // Reads and checks every content file; one line per problem, naming file and field. With a
    // measure of the game's font, a warning for every text that does not fit its label.
    static ContentReport CheckContent(const engine::Assets& assets,
                                      const engine::ComponentRegistry& registry,
                                      const engine::TextMeasure* measure = nullptr);
};
