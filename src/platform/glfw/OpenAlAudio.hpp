// Sound through OpenAL: every clip of the catalog synthesised once into a buffer, and one
// source per voice, with a second one that plays the fading tail of a cut sound (CutFade.hpp).
// Without a sound device the game runs silent; that is said once, in the log.
#pragma once

#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"
#include "platform/WaitingLoops.hpp"

namespace korvana {

class OpenAlAudio : public AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    // The clips take a quarter of a second to make (the music most of it): at once, or on a
    // thread of the desktop's own while the game starts (ClipSynthesis.hpp), handed over once
    // all are made; until then nothing sounds (WaitingLoops).
    enum class Synthesis { AtOnce, Later };

    OpenAlAudio(AssetCatalog& clips, Log& log, Synthesis synthesis = Synthesis::AtOnce);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool HasDevice() const { return context_ != nullptr; }
    bool ClipsKept() const { return waiting_.ClipsKept(); }
    // Every clip's samples, in the catalog's order, to the catalog and into OpenAL's buffers;
    // then the loops that were waiting for them start.
    void KeepClips(std::vector<std::vector<int16_t>> samples);

    int CreateVoice() override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetSuspended(bool suspended) override;

  private:
    struct Voice {
        unsigned source = 0;  // 0: none (no device, or the device ran out)
        unsigned tailSource = 0;
        unsigned tailBuffer = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        std::vector<int16_t> tail;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    // Hands what the voice is playing to its tail source, fading out, and stops it.
    void Cut(Voice& voice);
    void Start(Voice& voice, const AudioClip& clip, bool loop, float volume);

    AssetCatalog& clips_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int voices_ = 0;
    std::vector<Voice> sources_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    WaitingLoops waiting_;
};

}  // namespace korvana
