/*
 * Checks the synthesizer's parts one at a time: pitch, waves, noise, envelopes, filters, echo, the
 * sample bus and the final conversion to 16-bit samples. The tests feed in signals whose answer
 * can be worked out by hand, such as a unit sine, a single impulse or a constant, and compare what
 * comes out. Low rates like 1000 Hz are used where a test counts samples, so that 0.01 s is ten of
 * them. Oscillators, filters and echoes carry state from one sample to the next, so the order of
 * calls matters and a fresh object is made where leftovers would spoil a result.
 */
#include "assets/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/CaseName.hpp"

namespace korvana::synth {
namespace {

constexpr int kRate = 44100;

// Takes the oscillator by value, so the caller's copy does not advance.
std::vector<float> Generate(Oscillator oscillator, float hz, int count) {
    std::vector<float> out(count);
    for (float& x : out)
        x = oscillator.Next(hz, kRate);
    return out;
}

// The amplitude a filter leaves on a steady sine, measured after it settles.
template <class Filter>
float SineGain(float hz, Filter&& filter) {
    Oscillator sine(Wave::Sine);
    float peak = 0;
    // Half a second goes through, but only samples after the first quarter second count, which
    // leaves out the filter's start-up. That window of about 11000 samples still holds five
    // periods of a 20 Hz sine. The input peaks at 1, so the peak that comes out is the gain
    // itself.
    for (int i = 0; i < kRate / 2; ++i) {
        const float y = filter(sine.Next(hz, kRate));
        if (i > kRate / 4)
            peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(SynthPitch, MidiNotesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(MidiToHz(69), 440.0f);
    // Twelve notes up double the frequency; nine down from 69 give 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(MidiToHz(81), 880.0f, 1e-3f);
    EXPECT_NEAR(MidiToHz(60), 261.626f, 1e-2f);
}

struct WaveCase {
    Wave wave;
    const char* name;
};

class SynthWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthWave, RunsAtItsPitchWithinUnitRangeAndNoOffset) {
    // At 44100 samples a second, 441 Hz has a period of exactly 100 samples, and this one second
    // holds 441 periods.
    const std::vector<float> x = Generate(Oscillator(GetParam().wave), 441.0f, kRate);
    int rises = 0;
    double sum = 0;
    float peak = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        // The test is strict on one side only, so a sample of exactly 0 cannot count as two rises.
        if (x[i - 1] < 0 && x[i] >= 0)
            ++rises;
        sum += x[i];
        peak = std::max(peak, std::fabs(x[i]));
    }
    // One rise of slack: the loop starts at the second sample, so a wave that begins at its rise
    // has that one missed.
    EXPECT_NEAR(rises, 441, 1);
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 1.1f);
    EXPECT_NEAR(sum / static_cast<double>(x.size()), 0.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(AllWaves, SynthWave,
                         ::testing::Values(WaveCase{Wave::Sine, "Sine"},
                                           WaveCase{Wave::Triangle, "Triangle"},
                                           WaveCase{Wave::Square, "Square"},
                                           WaveCase{Wave::Saw, "Saw"}),
                         testing::CaseName());

TEST(SynthWaveEdges, SquareAndSawSpreadTheirJumpsOverSeveralSamples) {
    // A naive square jumps by 2 in one sample, a naive saw by 2 at its reset.
    for (Wave wave : {Wave::Square, Wave::Saw}) {
        // A period here is 44.1 samples, so the jumps fall at shifting places between samples
        // instead of repeating one lucky alignment.
        const std::vector<float> x = Generate(Oscillator(wave), 1000.0f, kRate / 10);
        float largestStep = 0;
        for (size_t i = 1; i < x.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
        }
        EXPECT_LT(largestStep, 1.5f);
    }
}

TEST(SynthNoise, IsRepeatableForASeedAndFillsTheRange) {
    Noise a(42), b(42), other(43);
    bool differs = false;
    float low = 1, high = -1;
    double sum = 0;
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        // One mismatch in the whole run is enough, as two seeds may still agree on a single draw.
        differs |= x != other.Next();
        low = std::min(low, x);
        high = std::max(high, x);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    // If draws are spread evenly over a range of 2, about 100 of the 20000 land below -0.99, so
    // missing that band means the range is not filled.
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
    EXPECT_NEAR(sum / kCount, 0.0, 0.02);
    for (int i = 0; i < 100; ++i) {
        const float r = a.Range(2.0f, 3.0f);
        EXPECT_GE(r, 2.0f);
        EXPECT_LE(r, 3.0f);
    }
}

TEST(SynthEnvelopes, AdsrRisesDecaysHoldsAndReleases) {
    const Adsr adsr{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    EXPECT_FLOAT_EQ(adsr.At(-0.1f, 1.0f), 0.0f);
    EXPECT_NEAR(adsr.At(0.05f, 1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(adsr.At(0.1f, 1.0f), 1.0f, 1e-5f);
    // Halfway through the 0.2 s decay from 1 to 0.5, hence 0.75. The second argument is how long
    // the note is held.
    EXPECT_NEAR(adsr.At(0.2f, 1.0f), 0.75f, 1e-5f);
    EXPECT_NEAR(adsr.At(0.8f, 1.0f), 0.5f, 1e-5f);
    // 0.2 s after letting go, half of the 0.4 s release is over: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(adsr.At(1.2f, 1.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(adsr.At(1.4f, 1.0f), 0.0f, 1e-5f);
    // Let go during the attack: the release starts from where the level was.
    EXPECT_NEAR(adsr.At(0.25f, 0.05f), 0.5f * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(adsr.Length(1.0f), 1.4f);
}

TEST(SynthEnvelopes, PluckPeaksAtTheEndOfItsAttackThenFalls) {
    Pluck pluck(0.01f, 0.1f, 1000);  // ten samples up, then e^-1 every hundred
    std::vector<float> level(211);
    for (float& x : level)
        x = pluck.Next();
    EXPECT_FLOAT_EQ(level[0], 0.0f);
    EXPECT_FLOAT_EQ(level[5], 0.5f);
    EXPECT_FLOAT_EQ(level[10], 1.0f);
    EXPECT_NEAR(level[110], std::exp(-1.0f), 1e-4f);
    EXPECT_NEAR(level[210], std::exp(-2.0f), 1e-4f);
}

TEST(SynthEnvelopes, GlideMovesByRatiosAndHoldsAtItsTarget) {
    EXPECT_FLOAT_EQ(Glide(100, 400, 0.0f, 1.0f), 100.0f);
    // Halfway is the geometric middle, sqrt(100 * 400) = 200; a straight line would give 250.
    EXPECT_NEAR(Glide(100, 400, 0.5f, 1.0f), 200.0f, 1e-3f);
    EXPECT_NEAR(Glide(100, 400, 2.0f, 1.0f), 400.0f, 1e-3f);
    // A glide of no length is already at its target, with no division of zero by zero.
    EXPECT_NEAR(Glide(100, 400, 0.0f, 0.0f), 400.0f, 1e-3f);
}

TEST(SynthFilters, OnePoleLowPassKeepsLowsAndHighPassKeepsHighs) {
    OnePole low, high;
    low.SetCutoff(500, kRate);
    high.SetCutoff(500, kRate);
    // Both runs share one filter. What the 50 Hz run leaves in it dies away during the part
    // SineGain does not measure.
    EXPECT_GT(SineGain(50, [&](float x) { return low.LowPass(x); }), 0.95f);
    EXPECT_LT(SineGain(10000, [&](float x) { return low.LowPass(x); }), 0.1f);
    EXPECT_LT(SineGain(20, [&](float x) { return high.HighPass(x); }), 0.1f);
    EXPECT_GT(SineGain(10000, [&](float x) { return high.HighPass(x); }), 0.95f);
}

TEST(SynthFilters, CutoffsAboveNyquistStayStable) {
    OnePole smooth;
    // Nyquist is 11025 Hz at this rate, so both cutoffs ask for far more than the rate can carry.
    smooth.SetCutoff(40000, 22050);
    ResonantFilter ring;
    ring.Set(40000, 5, 22050);
    Noise noise(3);
    for (int i = 0; i < 22050; ++i) {
        const float x = noise.Next();
        EXPECT_LE(std::fabs(smooth.LowPass(x)), 1.0f);
        // Stops at the first bad value, since a recursive filter that holds a NaN goes on giving
        // them.
        ASSERT_TRUE(std::isfinite(ring.Process(x).low));
    }
}

TEST(SynthFilters, ResonantBandPassPeaksAtItsCentre) {
    const auto band = [](float hz) {
        // Made anew for each frequency, so no ringing from one measurement enters the next.
        ResonantFilter filter;
        filter.Set(1000, 4, kRate);
        return SineGain(hz, [&](float x) { return filter.Process(x).band; });
    };
    const float centre = band(1000);
    EXPECT_GT(centre, 0.9f);
    // Two octaves below and above the centre.
    EXPECT_LT(band(250), centre * 0.2f);
    EXPECT_LT(band(4000), centre * 0.2f);
}

TEST(SynthEcho, RepeatsAtItsDelayAndFadesByTheFeedback) {
    Echo echo(0.01f, 0.5f, 1000);  // ten samples
    std::vector<float> out;
    for (int i = 0; i < 40; ++i)
        out.push_back(echo.Process(i == 0 ? 1.0f : 0.0f));
    for (int i = 0; i < 40; ++i) {
        // Process returns only the delayed signal, so the impulse itself is absent at 0. The first
        // repeat is at full level and feedback acts from the second on: 1 at 10, 0.5 at 20, 0.25
        // at 30.
        const float expected = (i > 0 && i % 10 == 0) ? std::pow(0.5f, i / 10 - 1) : 0.0f;
        EXPECT_FLOAT_EQ(out[i], expected) << i;
    }
}

TEST(SynthBus, OneShotDropsWhatRunsPastItsEnd) {
    Bus bus(0.01f, 1000);  // ten samples
    // Starts at sample 8 and lasts five: 8 and 9 are kept, 10 to 12 are dropped.
    bus.Render(0.008f, 0.005f, [](float) { return 1.0f; });
    // Covers samples -2, -1 and 0, so only its last one lands in the bus.
    bus.Render(-0.002f, 0.003f, [](float) { return 2.0f; });
    const std::vector<float> expected = {2, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    ASSERT_EQ(bus.Size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(bus[i], expected[i]) << i;
}

TEST(SynthBus, LoopWrapsTailsAndEffectsAroundToTheStart) {
    Bus bus(0.01f, 1000, true);
    bus.Render(0.008f, 0.004f, [](float t) { return 1.0f + t * 1000.0f; });  // 1, 2, 3, 4
    EXPECT_FLOAT_EQ(bus[8], 1);
    EXPECT_FLOAT_EQ(bus[9], 2);
    EXPECT_FLOAT_EQ(bus[0], 3);
    EXPECT_FLOAT_EQ(bus[1], 4);
    // A delay of three samples: what sounds at the end echoes at the start.
    Echo echo(0.003f, 0.0f, 1000);
    // For the start to hear the end, the echo must have run through the loop once before results
    // are kept. Sample 8 then comes back at (8 + 3) % 10 = 1.
    bus.Apply([&echo](float x) { return echo.Process(x); });
    EXPECT_FLOAT_EQ(bus[1], 1);  // from sample 8
    EXPECT_FLOAT_EQ(bus[2], 2);
    EXPECT_FLOAT_EQ(bus[3], 3);
    EXPECT_FLOAT_EQ(bus[4], 4);
}

// A pass made a share at a time, as a page spreads it over frames: the same samples as the
// pass made whole, whatever the share, across a loop's warm-up pass too.
TEST(SynthBus, PassesInSharesGiveWhatWholePassesGive) {
    for (bool looping : {false, true}) {
        Bus whole(0.013f, 1000, looping);  // thirteen samples
        whole.Render(0, 0.005f, [](float t) { return 1.0f - t * 100.0f; });
        Echo wholeEcho(0.004f, 0.5f, 1000);
        whole.Apply([&wholeEcho](float x) { return x + wholeEcho.Process(x); });
        std::vector<int16_t> wholePcm;
        whole.WritePcm(wholePcm);
        // One sample at a time, a share that does not divide thirteen, exactly the length, and
        // more than the whole.
        for (size_t share : {size_t{1}, size_t{5}, size_t{13}, size_t{100}}) {
            Bus shared(0.013f, 1000, looping);
            shared.Render(0, 0.005f, [](float t) { return 1.0f - t * 100.0f; });
            Echo echo(0.004f, 0.5f, 1000);
            auto effect = [&echo](float x) { return x + echo.Process(x); };
            size_t done = 0;
            // Starts at 1 because the call that finishes returns true and is not counted by the
            // loop.
            int shares = 1;
            while (!shared.ApplyShare(effect, done, share))
                ++shares;
            // Rounds up: 13 samples in shares of 5 take 3 calls. A loop goes over them twice, so
            // 26 take 6, and one share of 100 covers both passes in a single call.
            EXPECT_EQ(shares, (looping ? 26 + share - 1 : 13 + share - 1) / share) << share;
            // The stale 7 must be gone from the result, so the first share has to start the output
            // afresh.
            std::vector<int16_t> pcm = {7};
            // Progress lives in the caller's variable and has to go back to zero before another
            // pass.
            done = 0;
            while (!shared.WritePcmShare(pcm, done, share)) {
            }
            EXPECT_EQ(pcm, wholePcm) << "looping " << looping << ", share " << share;
        }
    }
}

TEST(SynthBus, MixFadeAndBlankKeepTheShape) {
    Bus bus(0.1f, 1000);
    bus.Render(0, 0.1f, [](float) { return 0.5f; });
    Bus other = bus.Blank();
    ASSERT_EQ(other.Size(), bus.Size());
    EXPECT_FLOAT_EQ(other[50], 0.0f);
    other.Mix(bus, 2.0f);
    EXPECT_FLOAT_EQ(other[50], 1.0f);
    other.FadeEdges(0.01f, 0.01f);
    EXPECT_FLOAT_EQ(other[0], 0.0f);
    // Each fade is ten samples long, so sample 5 is at half of the level 1 that Mix left.
    EXPECT_FLOAT_EQ(other[5], 0.5f);
    EXPECT_FLOAT_EQ(other[50], 1.0f);
    EXPECT_FLOAT_EQ(other[other.Size() - 1], 0.0f);
}

TEST(SynthOutput, SoftClipIsCleanBelowItsKneeAndPcmNeverReachesFullScale) {
    EXPECT_FLOAT_EQ(SoftClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SoftClip(-0.5f), -0.5f);
    float previous = 0;
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = SoftClip(x);
        // Never falling as the input grows keeps louder input from coming out quieter.
        EXPECT_GE(y, previous);
        EXPECT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(SoftClip(-x), -y);
        previous = y;
    }
    Bus loud(0.01f, 1000);
    // Five samples far above full scale, then five far below.
    loud.Render(0, 0.01f, [](float t) { return t < 0.005f ? 50.0f : -50.0f; });
    std::vector<int16_t> pcm;
    loud.WritePcm(pcm);
    ASSERT_EQ(pcm.size(), 10u);
    EXPECT_GT(pcm.front(), 30000);
    EXPECT_LT(pcm.front(), 32767);
    EXPECT_LT(pcm.back(), -30000);
    EXPECT_GT(pcm.back(), -32767);
}

}  // namespace
}  // namespace korvana::synth
