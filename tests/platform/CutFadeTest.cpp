// A cut effect fades out instead of stopping dead mid-wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "assets/Sound.hpp"
#include "platform/Assets.hpp"
#include "platform/CutFade.hpp"

namespace korvana {
namespace {

constexpr int kRate = 44100;

int LargestStep(const std::vector<int>& heard, size_t from, size_t to) {
    int largest = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, heard.size()); ++i)
        largest = std::max(largest, std::abs(heard[i] - heard[i - 1]));
    return largest;
}

// What the listener hears when `cutting` starts `cutAt` samples into `cut`: the cut sound up
// to there, then its tail and the new sound together (two sources of one voice).
std::vector<int> Heard(const std::vector<int16_t>& cut, size_t cutAt,
                       const std::vector<int16_t>& tail, const std::vector<int16_t>& cutting) {
    std::vector<int> heard(cut.begin(), cut.begin() + static_cast<long>(cutAt));
    for (size_t i = 0; i < cutting.size() || i < tail.size(); ++i) {
        heard.push_back((i < tail.size() ? tail[i] : 0) + (i < cutting.size() ? cutting[i] : 0));
    }
    return heard;
}

// Coins a few hundredths of a second apart: each chime cuts the one before, anywhere in it.
TEST(CutFade, ACoinChimeCutByTheNextOneHasNoStep) {
    AssetCatalog catalog;
    RegisterSounds(catalog);
    catalog.SynthesizeAll(kRate);
    const std::vector<int16_t>& chime = catalog.FindClip("sfx_coin")->samples;
    const std::vector<int> whole(chime.begin(), chime.end());
    // The chime's own sharpest bend, and how much a fade adds at its steepest.
    const int ownStep = LargestStep(whole, 0, whole.size());
    const int fadeStep = 32767 / static_cast<int>(CutFadeSamples(kRate)) + 1;
    const size_t window = CutFadeSamples(kRate) + 8;

    // What the cut chime leaves in the mix: the whole sound heard less the new chime.
    const auto leftByTheCut = [&chime](std::vector<int> heard, size_t cutAt) {
        for (size_t i = cutAt; i < heard.size() && i - cutAt < chime.size(); ++i)
            heard[i] -= chime[i - cutAt];
        return heard;
    };
    std::vector<int16_t> tail;
    int hardCutsThatClick = 0;
    for (size_t cutAt = kRate / 200; cutAt + window < chime.size(); cutAt += kRate / 1000) {
        FadeOutTail(chime, cutAt, false, CutFadeSamples(kRate), tail);
        std::vector<int> left = leftByTheCut(Heard(chime, cutAt, tail, chime), cutAt);
        EXPECT_LE(LargestStep(left, cutAt - 8, cutAt + window), ownStep + fadeStep)
            << "cut " << cutAt << " samples in";

        // The same cut without the tail, for comparison: the fixture must show the fault.
        std::vector<int> hard = leftByTheCut(Heard(chime, cutAt, {}, chime), cutAt);
        hardCutsThatClick += LargestStep(hard, cutAt - 1, cutAt + 1) > ownStep + fadeStep;
    }
    EXPECT_GT(hardCutsThatClick, 5) << "the fixture cuts where a hard stop would click";
}

TEST(CutFade, TheTailFadesTheClipFromTheCutToSilence) {
    std::vector<int16_t> clip(1000);
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] = static_cast<int16_t>(10000 + 10 * i);  // a ramp shows where the tail reads from
    struct Case {
        size_t from;
        bool loop;
        size_t length;
        size_t expectedSize;
        size_t expectedFirstSource;  // the clip sample the tail starts from
    };
    const std::vector<Case> cases = {
        {100, false, 50, 50, 100},  // in the middle
        {980, false, 50, 20, 980},  // the clip ends first
        {1000, false, 50, 0, 0},    // cut as it ended
        {980, true, 50, 50, 980},   // a loop wraps to its start
        {100, false, 0, 0, 0},      // no fade at all
    };
    std::vector<int16_t> tail;
    for (const Case& c : cases) {
        FadeOutTail(clip, c.from, c.loop, c.length, tail);
        ASSERT_EQ(tail.size(), c.expectedSize) << c.from;
        if (tail.empty())
            continue;
        // Nearly full level first, nearly silent last, never rising.
        const int16_t first = clip[c.expectedFirstSource];
        EXPECT_NEAR(tail.front(), first, first / 20) << c.from;
        for (size_t i = 1; i < tail.size(); ++i) {
            const size_t source = (c.from + i) % clip.size();
            const float level = static_cast<float>(tail[i]) / clip[source];
            const float before =
                static_cast<float>(tail[i - 1]) / clip[(c.from + i - 1) % clip.size()];
            EXPECT_LE(level, before + 1e-3f) << c.from << " at " << i;
        }
        if (tail.size() == c.length) {
            const size_t last = (c.from + c.length - 1) % clip.size();
            EXPECT_LE(std::abs(tail.back()), clip[last] / static_cast<int>(c.length) + 1) << c.from;
        }
    }
    std::vector<int16_t> none;
    FadeOutTail({}, 0, true, 50, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace korvana
