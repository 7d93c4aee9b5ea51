/*
 * Reads key points from JSON and interpolates between them. FromJson reports and drops malformed
 * entries, the constructor sorts the rest, and Evaluate depends on that order for its end checks
 * and binary search. Without keys, Evaluate returns t clamped to 0..1.
 */
#include "engine/tween/EasingCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonReader.h"

namespace engine {

namespace {

bool IsFiniteNumber(const nlohmann::ordered_json& value) {
    return JsonReader::FitsFloat(value);
}

}  // namespace

EasingCurve::EasingCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stability keeps keys of equal time in their given order, which allows a step: with (0.5, 0)
    // then (0.5, 1) between other keys, the curve runs up to the first and continues from the
    // second.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

EasingCurve EasingCurve::FromJson(const nlohmann::ordered_json& json,
                                  std::vector<std::string>& problems) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
        problems.push_back("easing curve: \"keys\" is missing or is not a list");
        return EasingCurve();
    }
    std::vector<Key> keys;
    const auto& list = json["keys"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const bool shaped = entry.is_array() && (entry.size() == 2 || entry.size() == 4) &&
                            std::all_of(entry.begin(), entry.end(), IsFiniteNumber);
        if (!shaped) {
            // The index counts entries of the source list, including those left out, so it points
            // at the right place in the content.
            problems.push_back("easing curve: key " + std::to_string(i) + " is " + entry.dump() +
                               ", expected [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        Key key;
        key.time = entry[0].get<float>();
        key.value = entry[1].get<float>();
        if (entry.size() == 4) {
            key.hasTangents = true;
            key.inTangent = entry[2].get<float>();
            key.outTangent = entry[3].get<float>();
        }
        // Reported but still kept, since the constructor sorts it into place. The comparison is
        // with the last accepted key.
        if (!keys.empty() && key.time < keys.back().time) {
            problems.push_back("easing curve: key " + std::to_string(i) + " at time " +
                               entry[0].dump() + " comes before the key ahead of it");
        }
        keys.push_back(key);
    }
    return EasingCurve(std::move(keys));
}

float EasingCurve::Evaluate(float t) const {
    if (_keys.empty()) {
        return std::clamp(t, 0.0f, 1.0f);
    }
    if (t <= _keys.front().time) {
        return _keys.front().value;
    }
    if (t >= _keys.back().time) {
        return _keys.back().value;
    }
    // Finds the first key later than t. As t is past the first time and short of the last, a key
    // exists on both sides.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                       [](float time, const Key& k) { return time < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;  // > 0: t lies strictly between distinct times
    const float s = (t - a.time) / span;
    const float slope = (b.value - a.value) / span;
    // If neither key has tangents, both slopes equal the chord's and the cubic becomes a straight
    // line: keys (0, 0) and (0.5, 1) at t = 0.25 give 0.125 + 0.5 - 0.125 = 0.5.
    const float m0 = a.hasTangents ? a.outTangent : slope;
    const float m1 = b.hasTangents ? b.inTangent : slope;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs 0..1 within the segment, hence the factor
    // span.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * m0 +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * m1;
}

}  // namespace engine
