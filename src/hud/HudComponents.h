#pragma once

namespace engine {
class ComponentRegistry;
}

// The night's instruments, by the names layouts give them.
class HudComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
