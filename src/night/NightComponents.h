#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types of the night and of the gameplay scene's root, by the names layouts give
// them.
class NightComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
