// What a sound backend owes its voices until its clips are made: a loop asked for meanwhile
// (the music) waits and starts as soon as they come; an effect asked for meanwhile is let go,
// as it would come late.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Assets.hpp"

namespace korvana {

class WaitingLoops {
  public:
    bool ClipsKept() const { return kept_; }

    // Before the clips are kept: the voice now waits for this loop, or for nothing if it is an
    // effect, and the answer is true. Once they are kept: false, the caller plays it.
    bool Hold(int voice, const AudioClip& clip, bool loop, float volume) {
        if (kept_)
            return false;
        const auto at = static_cast<size_t>(voice);
        if (at >= waiting_.size())
            waiting_.resize(at + 1);
        waiting_[at] = {loop ? &clip : nullptr, volume};
        return true;
    }
    // The voice was stopped: nothing waits on it any more.
    void Forget(int voice) {
        if (static_cast<size_t>(voice) < waiting_.size())
            waiting_[static_cast<size_t>(voice)].loop = nullptr;
    }
    // No clips will come (there is no sound device): nothing waits.
    void Silent() { kept_ = true; }
    // The clips are kept: `start(voice, clip, volume)` for each loop that waited.
    template <class Start>
    void Release(Start&& start) {
        kept_ = true;
        for (size_t voice = 0; voice < waiting_.size(); ++voice) {
            if (const AudioClip* loop = std::exchange(waiting_[voice].loop, nullptr))
                start(static_cast<int>(voice), *loop, waiting_[voice].volume);
        }
    }

  private:
    struct Waiting {
        const AudioClip* loop = nullptr;
        float volume = 1;
    };
    bool kept_ = false;
    std::vector<Waiting> waiting_;  // per voice
};

}  // namespace korvana
