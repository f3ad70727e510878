#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/Sound.hpp"
#include "platform/Assets.hpp"

namespace korvana {
namespace {

const std::vector<std::string> kEffects = {"sfx_click",     "sfx_mission", "sfx_coin",
                                           "sfx_explosion", "sfx_pickup",  "sfx_powerup",
                                           "sfx_revive",    "sfx_eagle"};
constexpr const char* kTheme = "music_theme";

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Synthesising the theme is the slow part under the sanitizers, so each rate is made once.
class SoundAtRate : public ::testing::TestWithParam<int> {
  protected:
    static const AssetCatalog& Catalog(int sampleRate) {
        static std::map<int, std::unique_ptr<AssetCatalog>> made;
        auto& catalog = made[sampleRate];
        if (!catalog) {
            catalog = std::make_unique<AssetCatalog>();
            RegisterSounds(*catalog);
            catalog->SynthesizeAll(sampleRate);
        }
        return *catalog;
    }
    const AssetCatalog& Synthesised() const { return Catalog(GetParam()); }
};

TEST(Sound, RegistersEveryClipWithItsNominalLength) {
    AssetCatalog catalog;
    RegisterSounds(catalog);
    struct Expected {
        std::string name;
        float minSeconds, maxSeconds;
    };
    const std::vector<Expected> expected = {
        {kTheme, 24, 40},
        {"sfx_click", 0.04f, 0.1f},
        {"sfx_mission", 0.6f, 1.0f},
        {"sfx_coin", 0.06f, 0.1f},  // both notes inside the gap between two coins
        {"sfx_explosion", 0.6f, 1.0f},
        {"sfx_pickup", 0.25f, 0.45f},
        {"sfx_powerup", 0.4f, 0.6f},
        {"sfx_revive", 0.7f, 1.1f},
        {"sfx_eagle", 0.55f, 0.85f},
    };
    EXPECT_EQ(catalog.Clips().size(), expected.size());
    for (const Expected& e : expected) {
        const AudioClip* clip = catalog.FindClip(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_GE(clip->seconds, e.minSeconds) << e.name;
        EXPECT_LE(clip->seconds, e.maxSeconds) << e.name;
    }
}

TEST_P(SoundAtRate, EveryClipLastsItsNominalLength) {
    AssetCatalog nominal;
    RegisterSounds(nominal);
    for (const auto& clip : Synthesised().Clips()) {
        const double expected = nominal.FindClip(clip->name)->seconds * GetParam();
        EXPECT_NEAR(static_cast<double>(clip->samples.size()), expected, 1.0) << clip->name;
        EXPECT_EQ(clip->sampleRate, GetParam()) << clip->name;
    }
}

TEST_P(SoundAtRate, EveryClipIsAudibleButNeverClips) {
    for (const auto& clip : Synthesised().Clips()) {
        const int peak = Peak(clip->samples);
        EXPECT_GT(peak, 32767 / 8) << clip->name << " is barely audible";
        EXPECT_LT(peak, 32767) << clip->name << " reaches full scale";
        double sum = 0;
        for (int16_t s : clip->samples)
            sum += s;
        const double mean = sum / static_cast<double>(clip->samples.size());
        EXPECT_LT(std::fabs(mean), 0.005 * 32767) << clip->name << " has a DC offset";
    }
}

TEST_P(SoundAtRate, EffectsStartAndEndAtSilence) {
    constexpr int kNearZero = 32767 / 200;
    for (const std::string& name : kEffects) {
        const std::vector<int16_t>& samples = Synthesised().FindClip(name)->samples;
        ASSERT_GE(samples.size(), 2u) << name;
        EXPECT_LE(std::abs(samples.front()), kNearZero) << name << " clicks on";
        EXPECT_LE(std::abs(samples.back()), kNearZero) << name << " clicks off";
    }
}

// A loop that cut its tails would bend the wave at the seam far more sharply than the music
// bends it anywhere around there, which is heard as a click on every repeat.
TEST_P(SoundAtRate, ThemeLoopJoinsWithoutAKink) {
    const std::vector<int16_t>& samples = Synthesised().FindClip(kTheme)->samples;
    ASSERT_GT(samples.size(), 200u);
    const size_t n = samples.size();
    const auto bend = [&](size_t i) {  // second difference at sample i, round the loop
        const int before = samples[(i + n - 1) % n], here = samples[i],
                  after = samples[(i + 1) % n];
        return std::abs(after - 2 * here + before);
    };
    int nearby = 0;
    for (size_t k = 1; k <= 32; ++k)
        nearby = std::max({nearby, bend(n - 1 - k), bend(k)});
    EXPECT_LE(std::max(bend(n - 1), bend(0)), nearby + nearby / 2)
        << "last " << samples.back() << ", first " << samples.front();
}

TEST_P(SoundAtRate, SynthesisingAgainGivesTheSameSamples) {
    AssetCatalog again;
    RegisterSounds(again);
    again.SynthesizeAll(GetParam());
    for (const auto& clip : again.Clips()) {
        EXPECT_EQ(clip->samples, Synthesised().FindClip(clip->name)->samples) << clip->name;
    }
}

// As a page makes them between frames, and more mixed up: every clip begun at once, then a
// piece of each in turn. Each comes out as made in one go, and the theme in many small pieces.
TEST_P(SoundAtRate, ClipsMadeInPiecesAreTheClipsMadeInOneGo) {
    AssetCatalog catalog;
    RegisterSounds(catalog);
    const auto& clips = catalog.Clips();
    std::vector<std::unique_ptr<SynthPieces>> making;
    for (const auto& clip : clips)
        making.push_back(AssetCatalog::StartSynthesis(clip->synth, GetParam()));
    std::vector<std::vector<int16_t>> samples(clips.size());
    std::vector<int> pieces(clips.size(), 0);
    for (bool left = true; left;) {
        left = false;
        for (size_t i = 0; i < clips.size(); ++i) {
            if (!making[i])
                continue;
            ++pieces[i];
            if (making[i]->MakeNext(samples[i]))
                making[i] = nullptr;
            else
                left = true;
        }
    }
    for (size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(samples[i], Synthesised().FindClip(clips[i]->name)->samples) << clips[i]->name;
    EXPECT_GE(pieces[0], 64) << "the theme in " << pieces[0] << " pieces";
}

// The theme's samples as the theme made in one go gave them before it was made in pieces
// (FNV-1a of the int16 samples). Changing the music on purpose changes them: write the new
// ones here then.
TEST_P(SoundAtRate, TheThemeIsTheSameMusicAsEver) {
    const std::map<int, uint64_t> kThemeHashes = {{22050, 0x2727fc7eb53381f8ull},
                                                  {44100, 0x3f36f1c19b0a4f01ull}};
    uint64_t hash = 14695981039346656037ull;
    for (int16_t s : Synthesised().FindClip(kTheme)->samples) {
        hash ^= static_cast<uint16_t>(s);
        hash *= 1099511628211ull;
    }
    EXPECT_EQ(hash, kThemeHashes.at(GetParam())) << std::hex << hash;
}

INSTANTIATE_TEST_SUITE_P(WebAndNativeRates, SoundAtRate, ::testing::Values(22050, 44100));

TEST(Sound, UnusableSampleRatesLeaveClipsSilentInsteadOfFailing) {
    AssetCatalog catalog;
    RegisterSounds(catalog);
    const AudioClip* click = catalog.FindClip("sfx_click");
    for (int rate : {0, -44100, 1000, 10'000'000}) {
        std::vector<int16_t> samples = {1, 2, 3};
        AssetCatalog::Synthesize(click->synth, rate, samples);
        EXPECT_TRUE(samples.empty()) << rate;
    }
}

}  // namespace
}  // namespace korvana
