// Where audio sources send their sound: a device backend (OpenAL, Web Audio) or, headless,
// a recorder that tests can read. Each audio source owns one voice.
#pragma once

namespace korvana {

struct AudioClip;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int CreateVoice() = 0;
    // Starts `clip` from its beginning on the voice, cutting whatever it was playing.
    virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Silences or restores everything (a hidden browser tab, a minimised window).
    virtual void SetSuspended(bool /*suspended*/) {}
};

}  // namespace korvana
