#include "engine/platform/DrawDensity.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Intervals above this are a hidden page or a stall, not the cost of a frame.
constexpr double Stall = 250.0;

}  // namespace

void DrawDensity::Frame(double intervalMs, bool drew) {
    if (!drew || !(intervalMs > 0.0) || intervalMs > Stall) {
        return;
    }
    _drawn.push_back(intervalMs);
    if (static_cast<int>(_drawn.size()) < Window) {
        return;
    }
    // The frame that only the slowest tenth are slower than.
    const auto at = _drawn.end() - 1 - Slowest;
    std::nth_element(_drawn.begin(), at, _drawn.end());
    const double slow = *at;
    _drawn.clear();
    if (slow > Budget * Late) {
        // The cost of drawing goes with the pixels, the square of the density.
        _share *= std::sqrt(Aim * Budget / slow);
    }
}

double DrawDensity::For(double screenDensity) const {
    return std::max(Floor, std::max(Floor, screenDensity) * _share);
}

}  // namespace engine
