// Sound through a real OpenAL device (OpenAL Soft's silent "null" one, so that it runs on a
// machine without a sound card): the clips made on a thread while the window starts, and what
// the game asked to hear in the meantime.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/Log.hpp"
#include "platform/glfw/OpenAlAudio.hpp"
#include "platform/native/ClipSynthesis.hpp"

namespace korvana {
namespace {

// A quarter of a second of a tone, made once the test lets it.
class HeldBackTone final : public SynthPieces {
  public:
    HeldBackTone(const std::shared_future<void>& made, int rate) : made_(made), rate_(rate) {}
    bool MakeNext(std::vector<int16_t>& samples) override {
        made_.wait();
        samples.resize(static_cast<size_t>(rate_) / 4);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(8000 * std::sin(0.05 * i));
        return true;
    }

  private:
    std::shared_future<void> made_;
    int rate_;
};

class OpenAlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read by OpenAL Soft when it first looks for a device; each test runs in a process
        // of its own.
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const char* name : {"music", "effect"}) {
            catalog.AddClip(name, 0.25f, [this](int rate) {
                return std::make_unique<HeldBackTone>(made, rate);
            });
        }
        made = release.get_future().share();
    }

    // Calls it once a frame, as the window does, until the clips are in.
    static bool HandedOverWithin(ClipSynthesis& clips, OpenAlAudio& audio,
                                 std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!clips.HandOverWhenMade(audio)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    const AudioClip& Clip(const char* name) const { return *catalog.FindClip(name); }

    RecordingLog log;
    AssetCatalog catalog;
    std::promise<void> release;
    std::shared_future<void> made;
};

TEST_F(OpenAlAudioTest, MusicAskedForBeforeTheClipsAreMadeStartsOnceTheyAre) {
    OpenAlAudio audio(catalog, log, OpenAlAudio::Synthesis::Later);
    if (!audio.HasDevice())
        GTEST_SKIP() << "OpenAL Soft has no null device here";
    ClipSynthesis clips(catalog, OpenAlAudio::kSampleRate);
    const int music = audio.CreateVoice(), effect = audio.CreateVoice(),
              stopped = audio.CreateVoice();
    audio.Play(music, Clip("music"), /*loop=*/true, 0.5f);
    audio.Play(effect, Clip("effect"), /*loop=*/false, 1);
    audio.Play(stopped, Clip("music"), /*loop=*/true, 1);
    audio.Stop(stopped);
    EXPECT_FALSE(clips.HandOverWhenMade(audio)) << "the clips are still being made";
    EXPECT_FALSE(audio.ClipsKept());
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(Clip("music").samples.empty()) << "the catalog is filled on the game's thread";

    release.set_value();
    ASSERT_TRUE(HandedOverWithin(clips, audio, std::chrono::seconds(20)));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effect)) << "an effect would come late: let go";
    EXPECT_FALSE(audio.IsPlaying(stopped)) << "stopped before it could start";
    EXPECT_EQ(Clip("music").samples.size(), size_t{OpenAlAudio::kSampleRate / 4});
    EXPECT_EQ(Clip("effect").sampleRate, OpenAlAudio::kSampleRate);
    // From now on effects play when asked.
    audio.Play(effect, Clip("effect"), false, 1);
    EXPECT_TRUE(audio.IsPlaying(effect));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OpenAlAudioTest, MadeAtOnceEverythingPlaysFromTheStart) {
    release.set_value();
    OpenAlAudio audio(catalog, log, OpenAlAudio::Synthesis::AtOnce);
    if (!audio.HasDevice())
        GTEST_SKIP() << "OpenAL Soft has no null device here";
    EXPECT_TRUE(audio.ClipsKept());
    const int effect = audio.CreateVoice();
    audio.Play(effect, Clip("effect"), false, 1);
    EXPECT_TRUE(audio.IsPlaying(effect));
    audio.Stop(effect);
    EXPECT_FALSE(audio.IsPlaying(effect));
}

}  // namespace
}  // namespace korvana
