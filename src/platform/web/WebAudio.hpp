// Sound on the page through the browser's Web Audio: every clip of the catalog made once into
// an audio buffer, and one buffer source at a time per voice. A cut sound fades out over a few
// milliseconds (CutFade.hpp), as the desktop's does. The browser's audio is opened when the
// clips are handed over; without it the game runs silent, which is said once, in the log. The
// page's context starts suspended until the player touches the page (BrowserAudio.hpp).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"
#include "platform/WaitingLoops.hpp"

namespace korvana {

class WebAudio : public AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    // The page makes the clips a few at a time between frames and hands them over (KeepClips);
    // until then nothing sounds (WaitingLoops).
    WebAudio(AssetCatalog& clips, Log& log);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool HasDevice() const { return device_; }
    bool ClipsKept() const { return waiting_.ClipsKept(); }
    // Every clip's samples, in the catalog's order, to the catalog and into audio buffers;
    // then the loops that were waiting for them start.
    void KeepClips(std::vector<std::vector<int16_t>> samples);

    int CreateVoice() override;
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetSuspended(bool suspended) override;

  private:
    void Silent();

    AssetCatalog& clips_;
    Log& log_;
    bool device_ = false;  // the browser has Web Audio, and opening it has not failed
    bool opened_ = false;
    bool silenced_ = false;
    int voices_ = 0;
    WaitingLoops waiting_;
    std::unordered_map<const AudioClip*, int> buffers_;
};

}  // namespace korvana
