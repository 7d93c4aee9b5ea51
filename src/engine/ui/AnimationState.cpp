/*
 * Samples a keyframe track by linear interpolation, holding the end values outside its range; the
 * keys must be sorted by time.
 */
#include "engine/ui/AnimationState.h"

namespace engine {

float AnimationState::Track::Sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            // Keys (1, 0) and (3, 10) sampled at 1.5 give 2.5.
            return span <= 0.0f ? v1 : v0 + (v1 - v0) * (time - t0) / span;
        }
    }
    return keys.back().second;
}

}  // namespace engine
