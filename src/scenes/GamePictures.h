#pragma once

#include <functional>
#include <string>

namespace engine {
class Assets;
class Scene;
class SceneObject;
}  // namespace engine

// The pictures the game's components put into image views while they play, for a scene built
// from its layout without playing: guests at the door, on the passports and in their endings, the
// nights' visiting characters, the shop's decorations, the sound buttons' two looks. The raster
// baker makes each ahead of time at the size its view shows it.
class GamePictures {
  public:
    using Show = std::function<void(const engine::SceneObject& view, const std::string& picture)>;
    static void Shown(const engine::Scene& scratch, const engine::Assets& assets, const Show& show);
};
