/*
 * Plays the catalog's clips through Web Audio, with C++ keeping the voice and buffer numbers and
 * the page's script holding the objects behind them. Voices can be created from the start, but the
 * context opens only when KeepClips is called, which fills the buffers and then releases the
 * waiting loops through Play. Where there is no Web Audio, or opening it fails, playing and
 * stopping do nothing.
 */
#include "platform/web/WebAudio.hpp"

#include <emscripten.h>

#include <utility>

#include "platform/CutFade.hpp"

namespace korvana {

namespace {

// The page's side: Module.korvanaAudio holds the context, a master gain (silenced while the
// page is hidden), the buffers by number and each voice's playing source.
// clang-format off
EM_JS(int, korvana_audio_exists, (), {
    return window.AudioContext || window.webkitAudioContext ? 1 : 0;
});
// Takes the voices created and the silence asked for before opening, so neither is lost.
EM_JS(int, korvana_audio_open, (int voices, int silenced), {
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
        var context = new Context();
        var master = context.createGain();
        master.gain.value = silenced ? 0 : 1;
        master.connect(context.destination);
        Module.korvanaAudio = {context: context, master: master, buffers: [],
                               voices: new Array(voices).fill(null)};
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, korvana_audio_close, (), {
    var audio = Module.korvanaAudio;
    delete Module.korvanaAudio;
    if (audio)
        audio.context.close();
});
// The pointer is a byte address and HEAP16 counts in 16-bit steps, hence the halving: address 4096
// is index 2048. Samples are scaled to floats from -1 up to just under 1, 16384 becoming 0.5. The
// result is the buffer's place in the list.
EM_JS(int, korvana_audio_buffer, (const int16_t* samples, int count, int rate), {
    var audio = Module.korvanaAudio;
    var buffer = audio.context.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    var from = samples >> 1;
    for (var i = 0; i < count; i++)
        channel[i] = HEAP16[from + i] / 32768;
    return audio.buffers.push(buffer) - 1;
});
EM_JS(void, korvana_audio_voice, (), {
    Module.korvanaAudio.voices.push(null);
});
// Cuts what the voice plays with a fade, then starts the buffer from its beginning.
EM_JS(void, korvana_audio_play, (int voice, int buffer, int loop, float volume, double fade), {
    var audio = Module.korvanaAudio;
    var context = audio.context;
    var now = context.currentTime;
    var playing = audio.voices[voice];
    if (playing) {
        // Pins the present volume as the ramp's starting point; the fade needs an event at this
        // moment to run from.
        playing.gain.gain.setValueAtTime(playing.gain.gain.value, now);
        playing.gain.gain.linearRampToValueAtTime(0, now + fade);
        playing.source.stop(now + fade);
        // The voice is free at once while the old source fades out on its own. A negative buffer
        // number ends here, which makes this a plain stop.
        audio.voices[voice] = null;
    }
    if (buffer < 0)
        return;
    var source = context.createBufferSource();
    source.buffer = audio.buffers[buffer];
    source.loop = loop != 0;
    var gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.master);
    source.start(now);
    audio.voices[voice] = {source: source, gain: gain,
                           ends: loop ? Infinity : now + source.buffer.duration};
});
// Judged by the context's clock against the end worked out at the start; a loop's end is infinite,
// so it counts as playing until cut.
EM_JS(int, korvana_audio_playing, (int voice), {
    var audio = Module.korvanaAudio;
    var playing = audio.voices[voice];
    return playing && audio.context.currentTime < playing.ends ? 1 : 0;
});
EM_JS(void, korvana_audio_silenced, (int silenced), {
    Module.korvanaAudio.master.gain.value = silenced ? 0 : 1;
});
// clang-format on

}  // namespace

WebAudio::WebAudio(AssetCatalog& clips, Log& log)
    : clips_(clips), log_(log), device_(korvana_audio_exists() != 0) {
    if (!device_)
        Silent();
}

WebAudio::~WebAudio() {
    if (opened_)
        korvana_audio_close();
}

void WebAudio::Silent() {
    device_ = false;
    log_.Write("audio: no sound device, playing silent");
    waiting_.Silent();
}

void WebAudio::KeepClips(std::vector<std::vector<int16_t>> samples) {
    // Opening the browser's audio takes a tenth of a second, so it waits until there is
    // something to play, after the home screen shows.
    opened_ = korvana_audio_open(voices_, silenced_) != 0;
    if (!opened_) {
        Silent();
        return;
    }
    const auto& clips = clips_.Clips();
    // Makes the lists match: missing samples become empty clips and surplus ones are dropped, so
    // every index below is valid.
    samples.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        AudioClip& clip = *clips[i];
        AssetCatalog::Keep(clip, kSampleRate, std::move(samples[i]));
        // Web Audio refuses a buffer of no length, so an empty clip gets none and Play finds
        // nothing for it.
        if (!clip.samples.empty()) {
            // Keyed by the clip's address, so Play must be given the catalog's own clip, not a
            // copy.
            buffers_[&clip] = korvana_audio_buffer(
                clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
        }
    }
    // Comes last because Play looks the loops up among the buffers just made.
    waiting_.Release([this](int voice, const AudioClip& loop, float volume) {
        Play(voice, loop, true, volume);
    });
}

int WebAudio::CreateVoice() {
    // Numbers match the script's array on both sides of opening: three voices made before give
    // slots 0 to 2, and the next one is pushed as slot 3.
    const int voice = voices_++;
    if (opened_)
        korvana_audio_voice();
    return voice;
}

void WebAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    if (!device_ || voice < 0 || voice >= voices_)
        return;
    if (waiting_.Hold(voice, clip, loop, volume))
        return;
    // A clip without a buffer leaves whatever the voice is playing untouched.
    auto buffer = buffers_.find(&clip);
    if (buffer != buffers_.end())
        korvana_audio_play(voice, buffer->second, loop, volume, kCutFadeSeconds);
}

void WebAudio::Stop(int voice) {
    if (!device_ || voice < 0 || voice >= voices_)
        return;
    // Done even before opening, when a loop may be waiting but there is nothing to cut.
    waiting_.Forget(voice);
    if (opened_)
        korvana_audio_play(voice, -1, false, 0, kCutFadeSeconds);
}

bool WebAudio::IsPlaying(int voice) const {
    if (!opened_ || voice < 0 || voice >= voices_)
        return false;
    return korvana_audio_playing(voice) != 0;
}

void WebAudio::SetSuspended(bool suspended) {
    // Silence rather than pause: the music keeps its place in time, as the game's clock does.
    silenced_ = suspended;
    // Before opening, the flag alone is kept and handed over when the context is made.
    if (opened_)
        korvana_audio_silenced(suspended);
}

}  // namespace korvana
