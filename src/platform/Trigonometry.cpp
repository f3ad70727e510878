#include "platform/Trigonometry.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvana {

namespace {

// Pi/2 in two parts: the first has few enough bits that a whole number of quarter turns
// times it is exact, the second carries the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4], where the first left-out term is below 1e-16.
double SinNearZero(double r) {
    const double r2 = r * r;
    double p = 1.0 / 1307674368000.0;  // 1/15!
    p = p * -r2 + 1.0 / 6227020800.0;
    p = p * -r2 + 1.0 / 39916800.0;
    p = p * -r2 + 1.0 / 362880.0;
    p = p * -r2 + 1.0 / 5040.0;
    p = p * -r2 + 1.0 / 120.0;
    p = p * -r2 + 1.0 / 6.0;
    p = p * -r2 + 1.0;
    return p * r;
}

double CosNearZero(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * -r2 + 1.0 / 87178291200.0;
    p = p * -r2 + 1.0 / 479001600.0;
    p = p * -r2 + 1.0 / 3628800.0;
    p = p * -r2 + 1.0 / 40320.0;
    p = p * -r2 + 1.0 / 720.0;
    p = p * -r2 + 1.0 / 24.0;
    p = p * -r2 + 1.0 / 2.0;
    return p * -r2 + 1.0;
}

// The sine of a quarter-turn shifted angle: quadrant 0 is sin, 1 cos, 2 -sin, 3 -cos.
double SinOfQuadrant(double radians, int64_t shift) {
    if (!std::isfinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    // floor and the products below are exact on every target; so is the reduction for
    // whole turns that fit in the high part's spare bits.
    const double turns = std::floor(radians * kTwoOverPi + 0.5);
    const double r = (radians - turns * kHalfPiHigh) - turns * kHalfPiLow;
    const auto quadrant = static_cast<int64_t>(std::fmod(turns, 4.0)) + shift;
    switch (((quadrant % 4) + 4) % 4) {
        case 0:
            return SinNearZero(r);
        case 1:
            return CosNearZero(r);
        case 2:
            return -SinNearZero(r);
        default:
            return -CosNearZero(r);
    }
}

}  // namespace

double Sin(double radians) {
    return SinOfQuadrant(radians, 0);
}

double Cos(double radians) {
    return SinOfQuadrant(radians, 1);
}

}  // namespace korvana
