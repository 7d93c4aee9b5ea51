#pragma once

namespace engine {
class ComponentRegistry;
}

// The nights' scripted events, by the names layouts give them.
class EventsComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
