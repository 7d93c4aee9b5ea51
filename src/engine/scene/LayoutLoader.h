#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Assets;
class Button;
class Scene;
class SceneObject;

// Builds a scene's object tree from a layout file: names, rects, pictures, texts, buttons, fade
// groups, grids, animators and initial active flags. Problems become one line each, naming the
// file and the field; a broken entry is skipped, never guessed.
class LayoutLoader {
  public:
    LayoutLoader(const Assets& assets, std::string file)
        : _assets(assets), _file(std::move(file)) {}

    void Build(Scene& scene, const nlohmann::ordered_json& layout,
               std::vector<std::string>& problems);
    // Checks a layout without building it.
    void Check(const nlohmann::ordered_json& layout, std::vector<std::string>& problems);

  private:
    struct PendingAction {
        Button* button;
        std::string action;
        std::string target;
        std::string where;
    };
    void ResolveActions(Scene& scene);

    void BuildObject(SceneObject& object, const nlohmann::ordered_json& node,
                     const std::string& where);
    void Problem(const std::string& where, const std::string& message);

    const Assets& _assets;
    std::string _file;
    std::vector<std::string>* _problems = nullptr;
    bool _checkOnly = false;
    std::vector<PendingAction> _actions;
};

}  // namespace engine
