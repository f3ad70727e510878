#include "platform/Trigonometry.hpp"

#include <array>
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

// 1/16!, 1/15!, ... 1/1!, 1/0!. Every factorial up to 16! is a whole number a double holds
// exactly, so each entry is the correctly rounded quotient, the same on every target.
constexpr std::array<double, 17> kReciprocalFactorials = [] {
    std::array<double, 17> table{};
    double factorial = 1;
    for (size_t k = 0; k < table.size(); ++k) {
        factorial *= k > 0 ? static_cast<double>(k) : 1.0;
        table[table.size() - 1 - k] = 1.0 / factorial;
    }
    return table;
}();

// Taylor series on [-pi/4, pi/4], where the first left-out term is below 1e-16, summed from
// the smallest term up: every other reciprocal factorial from kReciprocalFactorials[first],
// with alternating signs, in powers of r^2.
double AlternatingSeries(double r2, size_t first) {
    double p = kReciprocalFactorials[first];
    for (size_t i = first + 2; i < kReciprocalFactorials.size(); i += 2)
        p = p * -r2 + kReciprocalFactorials[i];
    return p;
}

// r - r^3/3! + ... - r^15/15!
double SinNearZero(double r) {
    return AlternatingSeries(r * r, 1) * r;
}

// 1 - r^2/2! + ... + r^16/16!
double CosNearZero(double r) {
    return AlternatingSeries(r * r, 0);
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
