#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The named easing functions: each maps elapsed time 0..1 to progress, 0 at the start, 1 at the
// end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InElastic,
    OutElastic,
    InOutBounce,
};

// Progress of `ease` at elapsed fraction `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);
// The ease named in content ("OutQuad", case ignored), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
