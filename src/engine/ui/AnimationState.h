#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One named animation of an animator: keyed tracks of rect or fade values over time.
struct AnimationState {
    enum class Property { Rotation, Scale, Alpha, X, Y };
    struct Track {
        Property property = Property::Rotation;
        std::vector<std::pair<float, float>> keys;  // (time in seconds, value), sorted by time
        float Sample(float time) const;
    };

    std::string name;
    float duration = 1.0f;
    bool loop = true;
    std::vector<Track> tracks;
};

}  // namespace engine
