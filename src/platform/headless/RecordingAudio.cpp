/*
 * Keeps for each voice a clip name, a loop flag and the seconds left, which Play sets and Advance
 * counts down, so IsPlaying answers from simulated time alone. A voice number is an index into
 * voices_; at() throws for one that CreateVoice never returned.
 */
#include "platform/headless/RecordingAudio.hpp"

#include "platform/Assets.hpp"

namespace korvana {

int RecordingAudio::CreateVoice() {
    voices_.emplace_back();
    return static_cast<int>(voices_.size()) - 1;
}

void RecordingAudio::Play(int voice, const AudioClip& clip, bool loop, float) {
    Voice& v = voices_.at(static_cast<size_t>(voice));
    v.clip = clip.name;
    v.loop = loop;
    v.remaining = clip.seconds;
    if (keepHistory_)
        requests_.push_back({voice, "play", clip.name});
}

void RecordingAudio::Stop(int voice) {
    Voice& v = voices_.at(static_cast<size_t>(voice));
    v.clip.clear();
    v.remaining = 0;
    if (keepHistory_)
        requests_.push_back({voice, "stop", ""});
}

bool RecordingAudio::IsPlaying(int voice) const {
    const Voice& v = voices_.at(static_cast<size_t>(voice));
    return !v.clip.empty() && (v.loop || v.remaining > 0);
}

const std::string& RecordingAudio::CurrentClip(int voice) const {
    return voices_.at(static_cast<size_t>(voice)).clip;
}

void RecordingAudio::Advance(double seconds) {
    for (auto& v : voices_) {
        // A one-shot of 1.0 s advanced twice by 0.6 ends at -0.2: IsPlaying turns false, while
        // CurrentClip still names it.
        if (!v.loop && v.remaining > 0)
            v.remaining -= seconds;
    }
}

}  // namespace korvana
