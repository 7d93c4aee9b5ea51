/*
 * Turns durations into clock texts and vectors into plain data and back. Both clock texts go
 * through WholeSeconds, so they share its rounding down and its limits.
 */
#include "save/DataExtentions.h"

#include <cmath>
#include <cstdio>

namespace {

// Whole seconds of a duration, sign dropped, as the clock texts show no sign.
long long WholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) {
        return 0;
    }
    const double whole = std::floor(std::fabs(seconds));
    // 9.0e15 is below 2^53, so whole seconds up to it are exact in a double and fit a long long;
    // beyond it the count is 0.
    return whole > 9.0e15 ? 0 : static_cast<long long>(whole);
}

}  // namespace

std::string DataExtentions::ToTime(double seconds) {
    const long long total = WholeSeconds(seconds);
    char text[16];
    // Full days drop out: 90061 seconds are 25 hours, 1 minute and 1 second, and 25 % 24 gives
    // "01:01:01".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60,
                  total % 60);
    return text;
}

std::string DataExtentions::ToTimeShort(double seconds) {
    const long long total = WholeSeconds(seconds);
    char text[8];
    // Full hours drop out: 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60 % 60, total % 60);
    return text;
}

Vector3Data DataExtentions::ToVector3Data(const engine::Vector3& vector) {
    return Vector3Data(vector.x, vector.y, vector.z);
}

engine::Vector3 DataExtentions::ToVector3(const Vector3Data& data) {
    return engine::Vector3(data.X, data.Y, data.Z);
}
