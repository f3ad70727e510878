// The progress of a timed routine from 0 towards 1, shared by the interpolations and the
// pausable countdowns. Each step adds delta time / duration (times a scale for the routines
// that run faster with the world). Routines test Done() before they Advance(), so the step in
// which progress reaches 1 still writes its (exact) end value and the routine ends one step
// later.
#pragma once

#include <limits>

#include "platform/Math.hpp"

namespace korvana {

class Progress {
  public:
    // A duration of 0 or less (bad scene data) finishes in the first step that has any time
    // in it, never dividing by zero.
    explicit Progress(float time)
        : rate_(time > 0 ? 1.0f / time : std::numeric_limits<float>::max()) {}

    bool Done() const { return value_ >= 1; }
    // Takes one step; returns the progress clamped to 0..1, ready for interpolation.
    float Advance(float deltaTime, float scale = 1) {
        value_ += deltaTime * rate_ * scale;
        return Clamp01(value_);
    }

  private:
    float value_ = 0;
    float rate_;
};

// The interpolated value at clamped progress t; at 1 the end itself, whatever the rounding.
template <class T>
T Interpolated(T start, T end, float t) {
    return t >= 1 ? end : Lerp(start, end, t);
}

}  // namespace korvana
