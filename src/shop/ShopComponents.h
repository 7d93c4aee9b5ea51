#pragma once

namespace engine {
class ComponentRegistry;
}

// The shop between nights and the room's decorations, by the names layouts give them.
class ShopComponents {
  public:
    static void Register(engine::ComponentRegistry& registry);
};
