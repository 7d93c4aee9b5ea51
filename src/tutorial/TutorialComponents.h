#pragma once

namespace engine {
class ComponentRegistry;
}

// The guided first night, by the names layouts give it.
class TutorialComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
