// Sine and cosine of our own, for everything that moves or turns the game's objects. The C
// library's sin and cos may round their last bit differently from one library to the next,
// and a replayed run has to land on the same frame on the desktop and in the browser, so the
// game computes them here with only additions and multiplications in double precision, which
// every target rounds alike (the build keeps floating point strict for that: no contraction
// into fused multiply-adds, no fast-math).
#pragma once

#if defined(__FAST_MATH__)
#error "korvana needs strict floating point: build without -ffast-math"
#endif

namespace korvana {

// Accurate to about 1e-16 for |radians| up to a million; NaN for NaN and infinities.
double Sin(double radians);
double Cos(double radians);
// Both at once, for a turn: one reduction of the angle instead of two.
struct SinCosPair {
    double sin, cos;
};
SinCosPair SinCos(double radians);

inline float Sin(float radians) {
    return static_cast<float>(Sin(static_cast<double>(radians)));
}
inline float Cos(float radians) {
    return static_cast<float>(Cos(static_cast<double>(radians)));
}

}  // namespace korvana
