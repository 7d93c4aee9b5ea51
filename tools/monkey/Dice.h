#pragma once

#include <cstdint>

// The monkey's own dice: a small seedable generator (splitmix64) with its ranges written out
// here, so that a seed replays the same run under every compiler and standard library.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from `low` up to but not including `high` (`low` when the range is empty).
    int Between(int low, int high) {
        if (high <= low) {
            return low;
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
        return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
    }
    // A number from `low` up to `high`.
    double Real(double low, double high) {
        const double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
        return low + (high - low) * unit;
    }
    bool Chance(double probability) { return Real(0.0, 1.0) < probability; }

  private:
    std::uint64_t _state;
};
