/*
 * Plays clips through OpenAL on numbered voices. Samples become OpenAL buffers in KeepClips,
 * called from the constructor or later, and a play request may be held in waiting_ until that call
 * releases it. Each voice has a main source and, where it could be made, a second one that plays a
 * short fade of the sound just cut, so that a stop or a new start doesn't click. Without a device
 * there is no context and no source, and requests on a voice do nothing.
 */
#include "platform/glfw/OpenAlAudio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/CutFade.hpp"

namespace korvana {

namespace {

#ifdef __EMSCRIPTEN__
// A page has no stderr to quiet (and no file system to quiet it with).
class QuietStderr {
  public:
    QuietStderr() {}
};
#else
// OpenAL and ALSA print their own complaints while probing for a device; on a machine without
// one they are noise, and our single log line says all there is to say.
class QuietStderr {
  public:
    QuietStderr() {
        // Text already buffered must reach the real stderr before the descriptor is redirected.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Redirected only when the old descriptor was saved, since otherwise there would be no way
        // back.
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0)
            return;
        // Anything printed meanwhile and still buffered goes to /dev/null before the real stderr
        // returns.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
#endif

}  // namespace

OpenAlAudio::OpenAlAudio(AssetCatalog& clips, Log& log, Synthesis synthesis) : clips_(clips) {
    // The device opens on the game's thread, whoever makes the clips: quieting stderr while
    // it probes quiets the whole process, and no line of the game's may be lost meanwhile.
    {
        // The inner scope ends before the log line below, so that stderr is back by then.
        QuietStderr quiet;
        device_ = alcOpenDevice(nullptr);
        if (device_)
            context_ = alcCreateContext(device_, nullptr);
    }
    // Covers a missing device, a failed context and one that can't be made current. Each leaves
    // context_ null, which the other methods take as the sign of silent play.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log.Write("audio: no sound device, playing silent");
        if (context_)
            alcDestroyContext(context_);
        if (device_)
            alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        waiting_.Silent();
        return;
    }
    if (synthesis == Synthesis::AtOnce) {
        std::vector<std::vector<int16_t>> samples(clips.Clips().size());
        for (size_t i = 0; i < samples.size(); ++i)
            AssetCatalog::Synthesize(clips.Clips()[i]->synth, kSampleRate, samples[i]);
        KeepClips(std::move(samples));
    }
}

void OpenAlAudio::KeepClips(std::vector<std::vector<int16_t>> samples) {
    const auto& clips = clips_.Clips();
    // Samples belong to clips by index. Missing entries become empty, and a clip that ends up
    // without samples gets no buffer, so Start ignores it.
    samples.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        AudioClip& clip = *clips[i];
        AssetCatalog::Keep(clip, kSampleRate, std::move(samples[i]));
        if (clip.samples.empty())
            continue;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        // The clip's address is the key, so a clip must stay where it is for as long as it may be
        // played.
        buffers_[&clip] = buffer;
    }
    // Comes after the loop because Start looks up the buffers made there.
    waiting_.Release([this](int voice, const AudioClip& loop, float volume) {
        if (Voice* found = Find(voice))
            Start(*found, loop, true, volume);
    });
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_)
        return;
    // Sources go before buffers: OpenAL refuses to delete a buffer that a source still holds.
    for (Voice& voice : sources_) {
        for (unsigned source : {voice.source, voice.tailSource}) {
            if (source)
                alDeleteSources(1, &source);
        }
        if (voice.tailBuffer)
            alDeleteBuffers(1, &voice.tailBuffer);
    }
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int OpenAlAudio::CreateVoice() {
    int voice = voices_++;
    if (context_) {
        Voice made;
        // Clears any older error, so that the check below speaks for this source alone.
        alGetError();
        alGenSources(1, &made.source);
        if (alGetError() != AL_NO_ERROR)
            made.source = 0;
        // Without its tail a voice still plays; its cuts are hard.
        alGenSources(1, &made.tailSource);
        alGenBuffers(1, &made.tailBuffer);
        // One check serves both calls, as OpenAL keeps the first error until it is read.
        if (alGetError() != AL_NO_ERROR) {
            if (made.tailSource)
                alDeleteSources(1, &made.tailSource);
            made.tailSource = 0;
            made.tailBuffer = 0;
        }
        made.tail.reserve(CutFadeSamples(kSampleRate));
        // Added even when the source could not be made: the voice number is the index into this
        // list, and the two must stay in step.
        sources_.push_back(std::move(made));
    }
    return voice;
}

OpenAlAudio::Voice* OpenAlAudio::Find(int voice) {
    // Without a device the list is empty, so this also turns away each number handed out in silent
    // play.
    if (voice < 0 || static_cast<size_t>(voice) >= sources_.size())
        return nullptr;
    Voice& found = sources_[static_cast<size_t>(voice)];
    return found.source ? &found : nullptr;
}

const OpenAlAudio::Voice* OpenAlAudio::Find(int voice) const {
    return const_cast<OpenAlAudio*>(this)->Find(voice);
}

void OpenAlAudio::Cut(Voice& voice) {
    ALint state = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A source that has finished or was never started has nothing to fade and is just stopped.
    if (state == AL_PLAYING && voice.clip && voice.tailSource) {
        ALint offset = 0;
        // The fade picks up at the sample being played, and at the voice's own volume, so that the
        // sound carries on without a jump.
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
        FadeOutTail(voice.clip->samples, static_cast<size_t>(offset > 0 ? offset : 0), voice.loop,
                    CutFadeSamples(voice.clip->sampleRate), voice.tail);
        // A buffer is refilled only while no source holds it.
        alSourceStop(voice.tailSource);
        alSourcei(voice.tailSource, AL_BUFFER, 0);
        if (!voice.tail.empty()) {
            alBufferData(voice.tailBuffer, AL_FORMAT_MONO16, voice.tail.data(),
                         static_cast<ALsizei>(voice.tail.size() * sizeof(int16_t)),
                         voice.clip->sampleRate);
            alSourcei(voice.tailSource, AL_BUFFER, static_cast<ALint>(voice.tailBuffer));
            alSourcef(voice.tailSource, AL_GAIN, voice.volume);
            alSourcePlay(voice.tailSource);
        }
    }
    alSourceStop(voice.source);
    voice.clip = nullptr;
}

void OpenAlAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice* found = Find(voice);
    if (!found)
        return;
    // A held request goes no further here; the sound already on the voice, if there is one, is
    // left alone.
    if (waiting_.Hold(voice, clip, loop, volume))
        return;
    Start(*found, clip, loop, volume);
}

void OpenAlAudio::Start(Voice& voice, const AudioClip& clip, bool loop, float volume) {
    auto buffer = buffers_.find(&clip);
    // Checked before the cut: a clip without a buffer leaves the voice's present sound playing.
    if (buffer == buffers_.end())
        return;
    // Must come before the fields below change, because the fade is made from the old clip, loop
    // flag and volume. It also stops the source, which OpenAL requires before its buffer is
    // exchanged.
    Cut(voice);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.source, AL_GAIN, volume);
    alSourcePlay(voice.source);
    voice.clip = &clip;
    voice.loop = loop;
    voice.volume = volume;
}

void OpenAlAudio::Stop(int voice) {
    if (Voice* found = Find(voice)) {
        // Otherwise a loop still waiting for its samples could start after it had been stopped.
        waiting_.Forget(voice);
        Cut(*found);
    }
}

bool OpenAlAudio::IsPlaying(int voice) const {
    const Voice* found = Find(voice);
    if (!found)
        return false;
    ALint state = 0;
    // Asks the main source alone, so a voice whose fade is still sounding counts as stopped.
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudio::SetSuspended(bool suspended) {
    // Silence rather than pause: the music keeps its place in time, as the game's clock does.
    if (context_)
        alListenerf(AL_GAIN, suspended ? 0.0f : 1.0f);
}

}  // namespace korvana
