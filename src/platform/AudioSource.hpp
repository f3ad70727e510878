// An audio source: one clip at a time on its own voice of the audio output.
#pragma once

#include "platform/Fields.hpp"

namespace korvana {

class AudioSource final : public ComponentOf<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource() = default;
    // A copy plays on a voice of its own.
    AudioSource(const AudioSource& other)
        : ComponentOf(other),
          clip(other.clip),
          loop(other.loop),
          volume(other.volume),
          playOnAwake(other.playOnAwake) {}

    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    // Starts the clip from its beginning, cutting what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void DeclareFields(FieldVisitor& f) override {
        f("clip", clip);
        f("loop", loop);
        f("volume", volume);
        f("playOnAwake", playOnAwake);
    }
    void Awake() override;

  private:
    int voice_ = -1;
};

}  // namespace korvana
