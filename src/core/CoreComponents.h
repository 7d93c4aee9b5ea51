#pragma once

namespace engine {
class ComponentRegistry;
}

// The records' component types (the guest's figure), by the names layouts give them.
class CoreComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
