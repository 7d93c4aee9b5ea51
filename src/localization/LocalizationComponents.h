#pragma once

namespace engine {
class ComponentRegistry;
}

// The localization's component types, by the names layouts give them.
class LocalizationComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
