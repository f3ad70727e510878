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

// The angle as a remainder in [-pi/4, pi/4] and the quarter turns taken off it (mod 4).
struct Reduced {
    double remainder;
    int quarterTurns;
};

Reduced Reduce(double radians) {
    // floor and the products below are exact on every target; so is the reduction for
    // whole turns that fit in the high part's spare bits.
    const double turns = std::floor(radians * kTwoOverPi + 0.5);
    const double r = (radians - turns * kHalfPiHigh) - turns * kHalfPiLow;
    // Past 2^53 quarter turns an angle has no fraction left to speak of.
    const int64_t whole = std::fabs(turns) < 9.0e15 ? static_cast<int64_t>(turns) : 0;
    return {r, static_cast<int>(whole & 3)};  // two's complement: -1 & 3 is 3
}

// The sine of a quarter-turn shifted angle: quadrant 0 is sin, 1 cos, 2 -sin, 3 -cos.
double SinOfQuadrant(double radians, int shift) {
    if (!std::isfinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    if (radians == 0)
        return shift == 0 ? radians : 1.0;
    const Reduced reduced = Reduce(radians);
    const double r = reduced.remainder;
    switch ((reduced.quarterTurns + shift) & 3) {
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

SinCosPair SinCos(double radians) {
    if (!std::isfinite(radians)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    if (radians == 0)
        return {radians, 1.0};
    const Reduced reduced = Reduce(radians);
    const double s = SinNearZero(reduced.remainder), c = CosNearZero(reduced.remainder);
    switch (reduced.quarterTurns) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

}  // namespace korvana
