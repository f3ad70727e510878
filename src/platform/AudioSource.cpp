/*
 * Passes play and stop requests to the scene's audio output through one voice, created by
 * whichever of Awake and Play runs first and then kept. A negative voice_ means there is none yet.
 */
#include "platform/AudioSource.hpp"

#include "platform/AudioOutput.hpp"
#include "platform/Scene.hpp"

namespace korvana {

void AudioSource::Awake() {
    // Another script's set-up may already have played this source.
    if (voice_ < 0)
        voice_ = scene().Audio().CreateVoice();
    if (playOnAwake)
        Play();
}

void AudioSource::Play() {
    if (voice_ < 0)
        voice_ = scene().Audio().CreateVoice();
    // Without a clip, the voice carries on with what it had.
    if (clip)
        scene().Audio().Play(voice_, *clip, loop, volume);
}

void AudioSource::Stop() {
    if (voice_ >= 0)
        scene().Audio().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return voice_ >= 0 && scene().Audio().IsPlaying(voice_);
}

}  // namespace korvana
