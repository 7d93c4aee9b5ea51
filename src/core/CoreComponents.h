#pragma once

namespace engine {
class ComponentRegistry;
}

// The door's own component types, by the names layouts give them.
class CoreComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
