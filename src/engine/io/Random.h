#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable generator: integer ranges exclude the upper bound, float ranges include both.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : _generator(seed) {}
    void Seed(std::uint32_t seed) { _generator.seed(seed); }

    // [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, max - 1)(_generator);
    }
    // [min, max].
    float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        const float unit = static_cast<float>(_generator() - std::mt19937::min()) /
                           static_cast<float>(std::mt19937::max() - std::mt19937::min());
        return min + (max - min) * unit;
    }

  private:
    std::mt19937 _generator;
};

}  // namespace engine
