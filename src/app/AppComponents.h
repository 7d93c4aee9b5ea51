#pragma once

namespace engine {
class ComponentRegistry;
}

// The application shell's component types, by the names layouts give them.
class AppComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
