/*
 * Holds the per-sample arithmetic behind the instruments and the bus that gathers their output.
 * Oscillators, noise, filters, plucks and echoes carry running state and move one sample per call,
 * so each signal needs its own instance and a steady sample rate; Adsr and Glide depend on time
 * alone. The bus sums in float, where peaks may pass 1, and levels are bent into range only on the
 * way to int16.
 */
#include "assets/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace korvana::synth {

float MidiToHz(float note) {
    // Twelve notes double the pitch: 81 gives 880 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

namespace {

// The correction that rounds off a waveform's jump; `t` is the phase, `dt` the step.
float PolyBlep(float t, float dt) {
    // Only the samples within one step of the jump change. With a step of 0.1, phase 0.95 gives
    // 0.25 and phase 0.05 gives -0.25. A zero step matches neither branch, so nothing divides by
    // it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Phases stay in [0, 1) and move by less than a cycle, so one subtraction wraps them.
float Wrap(float phase) {
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// Filters are only meaningful below Nyquist; this keeps a 9 kHz shimmer valid at 22050 Hz.
float SafeCutoff(float hz, int sampleRate) {
    return std::clamp(hz, 1.0f, 0.45f * static_cast<float>(sampleRate));
}

}  // namespace

float Oscillator::Next(float hz, int sampleRate) {
    // The half-cycle limit keeps Wrap's single subtraction enough.
    const float dt = std::clamp(hz / static_cast<float>(sampleRate), 0.0f, 0.5f);
    float value = 0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(kTwoPi * phase_);
            break;
        case Wave::Triangle:
            // Shifted a quarter cycle so that it starts at zero like the sine.
            value = 1.0f - 4.0f * std::fabs(Wrap(phase_ + 0.25f) - 0.5f);
            break;
        case Wave::Square:
            // The rise at phase 0 adds the correction; the fall at 0.5 subtracts it, found by
            // shifting the phase half a cycle.
            value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) -
                    PolyBlep(Wrap(phase_ + 0.5f), dt);
            break;
        case Wave::Saw:
            value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
            break;
    }
    phase_ = Wrap(phase_ + dt);
    return value;
}

float Noise::Next() {
    // These shifts never take a nonzero state to zero, where it would stick; the constructor
    // replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

float Noise::Range(float min, float max) {
    return min + (max - min) * (Next() * 0.5f + 0.5f);
}

float Adsr::At(float t, float held) const {
    if (t < 0)
        return 0;
    const auto heldLevel = [this](float time) {
        if (time < attack)
            return time / attack;
        const float intoDecay = time - attack;
        if (intoDecay < decay)
            return 1.0f + (sustain - 1.0f) * (intoDecay / decay);
        return sustain;
    };
    if (t < held)
        return heldLevel(t);
    const float released = t - held;
    if (released >= release)
        return 0;
    // Release starts from the level reached, not from sustain: a 0.25 s attack let go at 0.1 s
    // falls from 0.4 without a jump.
    return heldLevel(held) * (1.0f - released / release);
}

Pluck::Pluck(float attack, float tau, int sampleRate)
    : attackSamples_(std::max(0, static_cast<int>(std::lround(attack * sampleRate)))),
      fall_(std::exp(-1.0f / std::max(tau * static_cast<float>(sampleRate), 1.0f))) {}

// Both ends must be above zero, since the path is a power of their ratio: halfway from 300 to 1200
// Hz is 600.
float Glide(float from, float to, float t, float duration) {
    const float u = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    return from * std::pow(to / from, u);
}

void OnePole::SetCutoff(float hz, int sampleRate) {
    coefficient_ =
        1.0f - std::exp(-kTwoPi * SafeCutoff(hz, sampleRate) / static_cast<float>(sampleRate));
}

void ResonantFilter::Set(float hz, float resonance, int sampleRate) {
    g_ = std::tan(kPi * SafeCutoff(hz, sampleRate) / static_cast<float>(sampleRate));
    // The damping is the inverse of the resonance, whose floor of 0.1 keeps the division finite.
    k_ = 1.0f / std::max(resonance, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

ResonantFilter::Outputs ResonantFilter::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both outputs are worked out from the old memories before either is updated.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

// The line holds at least one sample, which Process needs to index it, and feedback below 1 makes
// the repeats die away.
Echo::Echo(float delaySeconds, float feedback, int sampleRate)
    : line_(static_cast<size_t>(std::max(1L, std::lround(delaySeconds * sampleRate))), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)) {}

float Echo::Process(float x) {
    // Reading before overwriting gives a delay of exactly the line's length. At feedback 0.3 an
    // impulse returns as 1, 0.3, 0.09.
    const float delayed = line_[position_];
    line_[position_] = x + delayed * feedback_;
    if (++position_ == line_.size())
        position_ = 0;
    return delayed;
}

Bus::Bus(float seconds, int sampleRate, bool looping)
    : data_(
          static_cast<size_t>(std::max(0L, std::lround(static_cast<double>(seconds) * sampleRate))),
          0.0f),
      sampleRate_(sampleRate),
      looping_(looping) {}

void Bus::Mix(const Bus& other, float gain) {
    const size_t count = std::min(data_.size(), other.data_.size());
    for (size_t i = 0; i < count; ++i)
        data_[i] += other.data_[i] * gain;
}

void Bus::FadeEdges(float inSeconds, float outSeconds) {
    const size_t size = data_.size();
    const auto ramp = [&](float seconds) {
        // Half the bus at most, so the two ramps never overlap.
        return std::min(size / 2, static_cast<size_t>(std::max(1.0f, seconds * sampleRate_)));
    };
    const size_t in = ramp(inSeconds);
    const size_t out = ramp(outSeconds);
    for (size_t i = 0; i < in; ++i)
        data_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) {
        data_[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Bus::WritePcm(std::vector<int16_t>& out) const {
    size_t done = 0;
    WritePcmShare(out, done, SIZE_MAX);
}

bool Bus::WritePcmShare(std::vector<int16_t>& out, size_t& done, size_t count) const {
    // Just under full scale, so that a soft-clipped peak still reads as unclipped.
    constexpr float kFullScale = 32000.0f;
    // Later shares find the size unchanged and keep the samples already written. `done` must start
    // at 0 and be carried between calls.
    out.resize(data_.size());
    const size_t end = done + std::min(count, data_.size() - done);
    for (; done < end; ++done)
        out[done] = static_cast<int16_t>(std::lround(SoftClip(data_[done]) * kFullScale));
    return done == data_.size();
}

float SoftClip(float x) {
    constexpr float kKnee = 0.7f;
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee)
        return x;
    // The slope is 1 at the knee, so the curve joins without a corner; an input of 1 gives about
    // 0.93.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, x);
}

}  // namespace korvana::synth
