// How a sound that is cut leaves. A voice plays one clip at a time, so a new effect cuts the
// one before; stopping it dead mid-wave is a click. Instead the next few milliseconds of the
// cut sound are played on beside the new one, fading to silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvana {

// Long enough to hide the cut, short enough not to blur the next sound's attack.
constexpr double kCutFadeSeconds = 0.006;

inline size_t CutFadeSamples(int sampleRate) {
    return static_cast<size_t>(kCutFadeSeconds * sampleRate + 0.5);
}

// `tail` becomes the clip from sample `from` on, for `length` samples, fading linearly from
// full level to silence. A looping clip wraps to its start; any other ends the tail early.
// `tail` keeps its storage, so a voice reuses it from cut to cut.
void FadeOutTail(std::span<const int16_t> clip, size_t from, bool loop, size_t length,
                 std::vector<int16_t>& tail);

}  // namespace korvana
