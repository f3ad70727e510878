// One seedable generator per game. Integer ranges exclude the upper bound; float ranges
// include both ends. Same seed, same inputs, same run.
#pragma once

#include <cstdint>
#include <random>

namespace korvana {

class Random {
  public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform in [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min)
            return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(engine_);
    }
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) {
        double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace korvana
