// Headless audio: no device; each voice remembers what it was asked to play, and every
// request is kept in order, so tests can see which effect a frame left audible.
#pragma once

#include <string>
#include <vector>

#include "platform/AudioOutput.hpp"

namespace korvana {

class RecordingAudio : public AudioOutput {
  public:
    struct Request {
        int voice;
        std::string action;  // "play" or "stop"
        std::string clip;
    };

    // Long runs (the bot, benchmarks) keep no history, only each voice's state.
    explicit RecordingAudio(bool keepHistory = true) : keepHistory_(keepHistory) {}

    int CreateVoice() override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    // The clip last started on the voice, or empty once stopped.
    const std::string& CurrentClip(int voice) const;
    const std::vector<Request>& Requests() const { return requests_; }

    // Time passes for the voices only when told (clips end after their nominal length).
    void Advance(double seconds);

  private:
    struct Voice {
        std::string clip;
        bool loop = false;
        double remaining = 0;
    };
    bool keepHistory_;
    std::vector<Voice> voices_;
    std::vector<Request> requests_;
};

}  // namespace korvana
