// A small synthesis kit for the game's sound: oscillators, envelopes, filters, an echo and a
// float mix bus that ends as int16. Everything is deterministic: noise comes from a seeded
// generator owned by the caller, never from the clock.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvana::synth {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Equal-tempered pitch: 69 is A4 at 440 Hz.
float MidiToHz(float note);

// ---- Oscillators ----------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Square, Saw };

// One running waveform. Square and saw are band-limited (PolyBLEP) so that high notes do not
// alias into a harsh buzz at 22050 Hz.
class Oscillator {
  public:
    explicit Oscillator(Wave wave = Wave::Sine, float startPhase = 0)
        : wave_(wave), phase_(startPhase) {}
    // The next sample at `hz`, then advances; the frequency may change on every call.
    float Next(float hz, int sampleRate);

  private:
    Wave wave_;
    float phase_;  // 0..1 cycles
};

// White noise in [-1, 1] from a small xorshift generator.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next();
    // Uniform in [min, max]: for seeded choices (bubble pitches, timings) beside the noise.
    float Range(float min, float max);

  private:
    uint32_t state_;
};

// ---- Envelopes and sweeps -------------------------------------------------------------------

// Attack, decay to the sustain level, hold while the note is held, then release. Times in
// seconds; the level is 0..1.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
};

// A linear rise over `attack`, then an exponential fall with time constant `tau`: the shape of
// every plucked, struck or popped sound here. It steps one sample per call, since an exp() per
// sample would be most of the theme's synthesis time.
class Pluck {
  public:
    Pluck(float attack, float tau, int sampleRate);
    float Next() {
        if (risen_ < attackSamples_)
            return static_cast<float>(risen_++) / attackSamples_;
        const float level = level_;
        level_ *= fall_;
        return level;
    }

  private:
    int attackSamples_;
    int risen_ = 0;
    float level_ = 1;
    float fall_;
};

// Exponential glide from `from` to `to` over `duration` seconds, held at `to` afterwards;
// pitch sweeps sound even this way because the ear hears ratios.
float Glide(float from, float to, float t, float duration);

// ---- Filters --------------------------------------------------------------------------------

// One-pole smoother: LowPass darkens, HighPass removes rumble and DC. Use one instance per
// signal, since the two share the state.
class OnePole {
  public:
    void SetCutoff(float hz, int sampleRate);
    float LowPass(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }
    float HighPass(float x) { return x - LowPass(x); }

  private:
    float coefficient_ = 1;
    float state_ = 0;
};

// A resonant state-variable filter (topology-preserving form, stable while the cutoff sweeps).
class ResonantFilter {
  public:
    struct Outputs {
        float low, band, high;
    };
    // `resonance` is Q: 0.7 is flat, higher rings at the cutoff.
    void Set(float hz, float resonance, int sampleRate);
    Outputs Process(float x);

  private:
    float g_ = 0, k_ = 1.4f, a1_ = 1, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// A feedback delay; Process returns only the echoes, the caller mixes them in.
class Echo {
  public:
    Echo(float delaySeconds, float feedback, int sampleRate);
    float Process(float x);

  private:
    std::vector<float> line_;
    size_t position_ = 0;
    float feedback_;
};

// ---- The mix bus ----------------------------------------------------------------------------

// A mono float bus of a fixed length. A looping bus wraps what is written past its end to the
// start, so that note tails land inside the loop and the seam cannot click.
class Bus {
  public:
    Bus(float seconds, int sampleRate, bool looping = false);

    int SampleRate() const { return sampleRate_; }
    size_t Size() const { return data_.size(); }
    float operator[](size_t i) const { return data_[i]; }

    // Adds `length` seconds from `start`, one call of `sample(t)` per sample with t in seconds
    // from the start of the sound. Past the end, a loop wraps and a one-shot drops the rest.
    template <class SampleFunction>
    void Render(float start, float length, SampleFunction&& sample) {
        if (data_.empty() || length <= 0)
            return;
        const int64_t size = static_cast<int64_t>(data_.size());
        int64_t first = std::llround(static_cast<double>(start) * sampleRate_);
        int64_t count = std::llround(static_cast<double>(length) * sampleRate_);
        int64_t skipped = 0;
        if (looping_) {
            first = ((first % size) + size) % size;
        } else {
            skipped = std::max<int64_t>(0, -first);
            count = std::min(count, size - first);
        }
        const float step = 1.0f / static_cast<float>(sampleRate_);
        size_t index = static_cast<size_t>(first + skipped);
        for (int64_t i = skipped; i < count; ++i) {
            data_[index] += sample(static_cast<float>(i) * step);
            if (++index == data_.size())
                index = 0;
        }
    }

    // Runs `effect(x)` over the whole bus, in place. On a loop it runs twice and keeps the
    // second pass, so that delay lines and filter states at the start carry the loop's end.
    template <class Effect>
    void Apply(Effect&& effect) {
        size_t done = 0;
        ApplyShare(effect, done, SIZE_MAX);
    }
    // Apply a share at a time, for work spread over a page's frames: runs the effect over the
    // next `count` samples of Apply's passes from `done`, moves `done` on, and answers true
    // once all are done. The effect keeps its state between shares, so the result is Apply's.
    template <class Effect>
    bool ApplyShare(Effect& effect, size_t& done, size_t count) {
        const size_t size = data_.size();
        const size_t warmUp = looping_ ? size : 0;
        const size_t end = done + std::min(count, warmUp + size - done);
        for (; done < std::min(end, warmUp); ++done)
            effect(data_[done]);
        for (; done < end; ++done)
            data_[done - warmUp] = effect(data_[done - warmUp]);
        return done == warmUp + size;
    }

    // A silent bus of the same length, rate and looping, for a group mixed in later.
    Bus Blank() const { return Bus(*this, 0.0f); }
    void Mix(const Bus& other, float gain);
    // Short linear ramps at both ends, so that a one-shot starts and stops at silence.
    void FadeEdges(float inSeconds, float outSeconds);
    // Soft-clips into int16; the result never reaches full scale.
    void WritePcm(std::vector<int16_t>& out) const;
    // WritePcm a share at a time, as ApplyShare: the next `count` samples from `done`.
    bool WritePcmShare(std::vector<int16_t>& out, size_t& done, size_t count) const;

  private:
    Bus(const Bus& shape, float fill)
        : data_(shape.data_.size(), fill),
          sampleRate_(shape.sampleRate_),
          looping_(shape.looping_) {}

    std::vector<float> data_;
    int sampleRate_;
    bool looping_;
};

// Linear below the knee, then bends smoothly towards 1 for any input, however loud.
float SoftClip(float x);

}  // namespace korvana::synth
