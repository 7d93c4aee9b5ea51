#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The one seedable generator, the same draws for a seed on every platform and standard library.
// It is PCG32 (XSH-RR output over a 64-bit congruential state), mapped to ranges in our own code:
// integer ranges exclude the upper bound, float ranges include both.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        _state = 0;
        Next();
        _state += seed;
        Next();
    }

    // [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) {
            return min;
        }
        // At most 2^32 - 1 even for the widest int range, so it fits an unsigned 32-bit width.
        const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) -
                                                      static_cast<std::int64_t>(min));
        return static_cast<int>(static_cast<std::int64_t>(min) + Below(width));
    }

    // [min, max]; returns min when max <= min.
    float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        // Blending the ends gives exactly min for a draw of 0 and exactly max for the top draw.
        const double unit = static_cast<double>(Next()) / 4294967295.0;
        const double blend =
            static_cast<double>(min) * (1.0 - unit) + static_cast<double>(max) * unit;
        return std::clamp(static_cast<float>(blend), min, max);
    }

  private:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t Increment = 1442695040888963407ULL;  // odd: a full period

    // The next 32-bit draw: advance the state, permute the old one (xorshift, random rotation).
    std::uint32_t Next() {
        const std::uint64_t old = _state;
        _state = old * Multiplier + Increment;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // Uniform in [0, width) for width >= 1, without bias: multiply a draw by the width and keep
    // the high half, redrawing the few low halves that would favour some results.
    std::uint32_t Below(std::uint32_t width) {
        std::uint64_t product = static_cast<std::uint64_t>(Next()) * width;
        auto low = static_cast<std::uint32_t>(product);
        if (low < width) {
            const std::uint32_t threshold = (0u - width) % width;  // 2^32 mod width
            while (low < threshold) {
                product = static_cast<std::uint64_t>(Next()) * width;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32u);
    }

    std::uint64_t _state = 0;
};

}  // namespace engine
