#include "platform/CutFade.hpp"

namespace korvana {

void FadeOutTail(std::span<const int16_t> clip, size_t from, bool loop, size_t length,
                 std::vector<int16_t>& tail) {
    tail.clear();
    if (clip.empty() || length == 0)
        return;
    for (size_t i = 0; i < length; ++i) {
        size_t at = from + i;
        if (at >= clip.size()) {
            if (!loop)
                break;
            at %= clip.size();
        }
        // The level of the next sample after the cut's last one: the first is almost full,
        // the last almost silent.
        const float level = static_cast<float>(length - i) / static_cast<float>(length + 1);
        tail.push_back(static_cast<int16_t>(static_cast<float>(clip[at]) * level));
    }
}

}  // namespace korvana
