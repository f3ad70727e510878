/*
 * Opens the default device, fills one OpenAL buffer per clip that has samples, and gives each
 * voice a source to play them on. Play joins the two by looking up the clip's buffer and the
 * voice's source. Without a context there are no sources or buffers, so the voice methods fall
 * through and do nothing.
 */
#include "platform/native/OpenAlAudio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace korvana {

namespace {

#ifdef __EMSCRIPTEN__
// A page has no stderr to quiet (and no file system to quiet it with).
class QuietStderr {
  public:
    // Written out rather than defaulted, which keeps compilers from calling the local `quiet`
    // unused.
    QuietStderr() {}
};
#else
// OpenAL and ALSA print their own complaints while probing for a device; on a machine without
// one they are noise, and our single log line says all there is to say.
class QuietStderr {
  public:
    // Points descriptor 2 at /dev/null for the object's lifetime, which also catches output from C
    // libraries. The flush first sends text already buffered to the real stderr.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Redirects only with a saved copy in hand; without one the destructor could not bring
        // stderr back.
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0)
            return;
        // Text buffered meanwhile must go out before the descriptor is restored, or it would
        // appear after all.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
#endif

}  // namespace

OpenAlAudio::OpenAlAudio(AssetCatalog& clips, Log& log) {
    {
        // The inner block ends the quiet before the log line below is written.
        QuietStderr quiet;
        device_ = alcOpenDevice(nullptr);
        if (device_)
            context_ = alcCreateContext(device_, nullptr);
    }
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log.Write("audio: no sound device, playing silent");
        if (context_)
            alcDestroyContext(context_);
        if (device_)
            alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return;
    }
    clips.SynthesizeAll(kSampleRate);
    for (const auto& clip : clips.Clips()) {
        if (clip->samples.empty())
            continue;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes: 44100 samples make 88200. OpenAL copies the data during the call.
        alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
                     clip->sampleRate);
        // Keyed by the clip's address, so Play needs the catalog's own object; an equal copy would
        // find no buffer.
        buffers_[clip.get()] = buffer;
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_)
        return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context must be current for both, so it is released last.
    for (unsigned source : sources_) {
        if (source)
            alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int OpenAlAudio::CreateVoice() {
    // Numbers are handed out even without a device, so callers need not know; Source then answers
    // 0 for them.
    int voice = voices_++;
    if (context_) {
        ALuint source = 0;
        // Clears any earlier error, so the check below concerns alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        // A failed source is stored as 0 to keep voice numbers and indices in step.
        sources_.push_back(alGetError() == AL_NO_ERROR ? source : 0);
    }
    return voice;
}

unsigned OpenAlAudio::Source(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= sources_.size())
        return 0;
    return sources_[static_cast<size_t>(voice)];
}

void OpenAlAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    ALuint source = Source(voice);
    auto buffer = buffers_.find(&clip);
    if (!source || buffer == buffers_.end())
        return;
    // OpenAL rejects a new buffer on a playing source, so it is stopped first. Playing the same
    // clip again therefore restarts it.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
}

void OpenAlAudio::Stop(int voice) {
    if (ALuint source = Source(voice))
        alSourceStop(source);
}

bool OpenAlAudio::IsPlaying(int voice) const {
    ALuint source = Source(voice);
    if (!source)
        return false;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudio::SetSuspended(bool suspended) {
    // Silence rather than pause: the music keeps its place in time, as the game's clock does.
    if (context_)
        alListenerf(AL_GAIN, suspended ? 0.0f : 1.0f);
}

}  // namespace korvana
