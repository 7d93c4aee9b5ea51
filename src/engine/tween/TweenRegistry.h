#pragma once

#include <cstddef>

namespace engine {

// Owns every running tween; advanced once per frame. (Skeleton: the tween kinds come next.)
class TweenRegistry {
public:
    void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    void KillTarget(const void* /*target*/) {}
    void KillAll() {}
    std::size_t Count() const { return 0; }
};

}  // namespace engine
