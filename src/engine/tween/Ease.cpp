/*
 * Turns a fraction of elapsed time into eased progress and converts eases to and from their names.
 * EaseValue settles both ends first and then picks a formula. Out-forms mirror the in-forms as 1 -
 * f(1 - t), and in-out forms join two half-size copies at t = 0.5. Back and elastic eases leave
 * the 0..1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;

// A new ease needs a row here and a larger array size; without the row EaseFromName cannot find it
// and EaseName answers "Linear".
constexpr std::array<std::pair<Ease, std::string_view>, 17> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// Four arcs of one parabola, each shifted to its own lowest point, meet at height 1. The first
// ends at t = 1/2.75 with 7.5625 / 2.75² = 1; the second starts 0.5/2.75 from its centre, giving
// 0.25 + 0.75 = 1. Changing n, d or an offset alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Gives 0 at 0 and 1 at 1 for any s; a larger s dips further below zero in between. With s =
// 1.70158 the lowest value is about -0.1, near t = 0.42.
float Back(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

float Elastic(float t) {
    // The in-form: a sine wave growing from nothing to the full step in the last stretch.
    constexpr float period = 2.0f * Pi / 3.0f;
    // At t = 1 the sine is -1 and the power 1, so the result is 1. At t = 0 about -0.0005 is left
    // over, which EaseValue's early returns keep out of the result.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * period);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;  // also NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // The time left, which runs the in-formulas backwards for the out-forms.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * Pi)) / 2.0f;
        case Ease::InBack:
            return Back(t, BackOvershoot);
        case Ease::OutBack:
            return 1.0f - Back(u, BackOvershoot);
        case Ease::InOutBack: {
            // Each half is scaled by 1/2, which would halve the overshoot too. The larger s dips
            // to about -0.2, so the halved curve still reaches about -0.1, as InBack does.
            constexpr float s = BackOvershoot * 1.525f;
            return t < 0.5f ? Back(2.0f * t, s) / 2.0f : 1.0f - Back(2.0f * u, s) / 2.0f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InElastic:
            return Elastic(t);
        case Ease::OutElastic:
            return 1.0f - Elastic(u);
        case Ease::InOutBounce:
            // The first half is OutBounce run backwards and upside down; both halves give 0.5 at
            // the middle.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, text] : Names) {
        if (SameIgnoringCase(text, name)) {
            return ease;
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, text] : Names) {
        if (e == ease) {
            return text;
        }
    }
    return "Linear";
}

}  // namespace engine
