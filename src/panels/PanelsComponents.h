#pragma once

namespace engine {
class ComponentRegistry;
}

// The night's result and overlay panels, by the names layouts give them.
class PanelsComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
