// One seedable generator per game. Integer ranges exclude the upper bound; float ranges
// include both ends. Same seed, same inputs, same run, on every build: the generator (PCG32,
// a 64-bit linear congruential state with a permuted 32-bit output) and the ways its bits
// become ranges are our own, because the standard library's distributions are free to differ
// between libstdc++ (the desktop) and libc++ (the page), and a replayed run must not.
#pragma once

#include <cstdint>

namespace korvana {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed) {
        state_ = 0;
        Next();
        state_ += 0x853c49e6748fea9bull ^ seed;
        Next();
    }

    // 32 uniform bits.
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + kIncrement;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // Uniform in [min, max); returns min when the range is empty. Unbiased: draws that would
    // favour the low values of the range are thrown back.
    int Range(int min, int max) {
        if (max <= min)
            return min;
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        const uint32_t rejectBelow = (0u - span) % span;
        uint64_t scaled = static_cast<uint64_t>(Next()) * span;
        while (static_cast<uint32_t>(scaled) < rejectBelow)
            scaled = static_cast<uint64_t>(Next()) * span;
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(scaled >> 32));
    }

    // Uniform in [min, max], both ends included (a draw of all zeros gives min, all ones max).
    float Range(float min, float max) {
        const double u = static_cast<double>(Next()) / 4294967295.0;
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }

  private:
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t state_ = 0;
};

}  // namespace korvana
