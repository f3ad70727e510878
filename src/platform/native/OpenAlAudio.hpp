// Sound through OpenAL: every clip of the catalog synthesised once into a buffer, and one
// source per voice. Without a sound device the game runs silent; that is said once, in the log.
#pragma once

#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"

namespace korvana {

class OpenAlAudio : public AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    OpenAlAudio(AssetCatalog& clips, Log& log);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool HasDevice() const { return context_ != nullptr; }

    int CreateVoice() override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetSuspended(bool suspended) override;

  private:
    // The voice's source, or 0 when there is none (no device, or the device ran out).
    unsigned Source(int voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int voices_ = 0;
    std::vector<unsigned> sources_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace korvana
