#pragma once

namespace engine {
class ComponentRegistry;
}

// The gameplay sounds, by the names layouts give them.
class AudioComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
