#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// An ease authored in content as key points (elapsed fraction -> progress), evaluated piecewise:
// cubic Hermite where a key gives tangents, straight lines where it does not.
class EasingCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        // Slopes on either side of the key; a key without them takes the straight line's slope.
        bool hasTangents = false;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    // No keys: the straight line from (0, 0) to (1, 1).
    EasingCurve() = default;
    // Keys are sorted by time.
    explicit EasingCurve(std::vector<Key> keys);

    // Reads {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}. Each bad entry
    // adds one line to `problems` and is left out; a curve with no usable key is the straight line.
    static EasingCurve FromJson(const nlohmann::ordered_json& json,
                                std::vector<std::string>& problems);

    // Progress at elapsed fraction t; before the first key its value, after the last key its value.
    float Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

  private:
    std::vector<Key> _keys;
};

}  // namespace engine
