/*
 * Clamps a screen's distances to zero or more and tells whether a screen or edge rule differs from
 * the default.
 */
#include "engine/ui/ScreenArea.h"

#include <algorithm>

namespace engine {

ScreenArea::ScreenArea(SideAmounts beyond, SideAmounts inset) {
    for (std::size_t i = 0; i < beyond.size(); ++i) {
        _beyond[i] = std::max(beyond[i], 0.0f);
        _inset[i] = std::max(inset[i], 0.0f);
    }
}

bool ScreenArea::IsCanvas() const {
    // The comparison includes _sideways, so a sideways screen is never the canvas.
    return *this == ScreenArea{};
}

bool EdgeRule::Any() const {
    return std::find(follow.begin(), follow.end(), true) != follow.end() ||
           std::find(extend.begin(), extend.end(), true) != extend.end();
}

}  // namespace engine
