/*
 * Turns short note descriptions into samples added onto a bus. Tones share one renderer and differ
 * in the envelope they pass it, while noise hits run their own loop; both build fresh generator
 * and filter state per sound, then let Bus::Render pull one sample per call. That state advances
 * by call, so samples must be drawn once each and in order. The echo instead reworks what the bus
 * already holds, so notes added after it stay dry.
 */
#include "assets/SoundInstruments.hpp"

#include <algorithm>
#include <cmath>

namespace korvana::sound {

using synth::Bus;

namespace {

// A note cut off mid-decay would click, so every note closes with a short ramp.
float EndRamp(float t, float length) {
    // A 0.05 s note ramps over its last 0.0125 s, a quarter of its length; from 0.08 s up the ramp
    // stays at 20 ms.
    const float ramp = std::min(0.02f, length * 0.25f);
    return std::clamp((length - t) / ramp, 0.0f, 1.0f);
}

// A tone's oscillator, glide, vibrato and filter, shaped by `level(t)` for `length` seconds.
template <class Level>
void RenderTone(Bus& bus, float start, const Tone& tone, float length, Level&& level) {
    const int rate = bus.SampleRate();
    synth::Oscillator oscillator(tone.wave);
    synth::Oscillator vibrato(synth::Wave::Sine);
    synth::OnePole filter;
    if (tone.lowPassHz > 0)
        filter.SetCutoff(tone.lowPassHz, rate);
    const float endHz = tone.endHz > 0 ? tone.endHz : tone.hz;
    const bool glides = endHz != tone.hz;
    bus.Render(start, length, [&](float t) {
        float hz = glides ? synth::Glide(tone.hz, endHz, t, tone.glide) : tone.hz;
        if (tone.vibratoDepth > 0)
            hz *= 1.0f + tone.vibratoDepth * vibrato.Next(tone.vibratoHz, rate);
        float x = oscillator.Next(hz, rate);
        if (tone.lowPassHz > 0)
            x = filter.LowPass(x);
        return x * tone.gain * level(t) * EndRamp(t, length);
    });
}

}  // namespace

void AddTone(Bus& bus, float start, const Tone& tone) {
    // The pluck counts calls and ignores t, so each tone needs its own.
    synth::Pluck envelope(tone.attack, tone.tau, bus.SampleRate());
    RenderTone(bus, start, tone, tone.length, [&envelope](float) { return envelope.Next(); });
}

void AddSwell(Bus& bus, float start, float held, const synth::Adsr& shape, const Tone& tone) {
    RenderTone(bus, start, tone, shape.Length(held), [&](float t) { return shape.At(t, held); });
}

void AddArpeggio(Bus& bus, float start, float step, std::span<const float> notes, Tone tone) {
    // A glide keeps its interval on every note.
    const float ratio = tone.endHz > 0 ? tone.endHz / tone.hz : 1.0f;
    float at = start;
    for (float note : notes) {
        tone.hz = synth::MidiToHz(note);
        if (tone.endHz > 0)
            tone.endHz = tone.hz * ratio;
        AddTone(bus, at, tone);
        at += step;
    }
}

void AddMarimba(Bus& bus, float start, float hz, float gain) {
    AddTone(bus, start, {.hz = hz, .length = 0.7f, .attack = 0.003f, .tau = 0.28f, .gain = gain});
    AddTone(
        bus, start,
        {.hz = hz * 3.93f, .length = 0.25f, .attack = 0.002f, .tau = 0.04f, .gain = gain * 0.35f});
}

// The pitch tops out at 0.07 s, just as the 20 ms end ramp begins; 500 Hz ends at 1200 Hz.
void AddBubble(Bus& bus, float start, float hz, float gain) {
    AddTone(bus, start,
            {.hz = hz,
             .endHz = hz * 2.4f,
             .glide = 0.07f,
             .length = 0.09f,
             .attack = 0.004f,
             .tau = 0.035f,
             .gain = gain});
}

void AddNoiseHit(Bus& bus, float start, const NoiseHit& hit) {
    const int rate = bus.SampleRate();
    synth::Noise noise(hit.seed);
    synth::ResonantFilter filter;
    synth::Pluck envelope(hit.attack, hit.tau, rate);
    filter.Set(hit.centerHz, hit.resonance, rate);
    const bool sweeps = hit.endHz > 0;
    bus.Render(start, hit.length, [&](float t) {
        // Set replaces the coefficients but not the filter's memory, so a sweep moves on without
        // restarting the sound.
        if (sweeps) {
            filter.Set(synth::Glide(hit.centerHz, hit.endHz, t, hit.sweep), hit.resonance, rate);
        }
        const synth::ResonantFilter::Outputs out = filter.Process(noise.Next());
        return (hit.lowPass ? out.low : out.band) * hit.gain * envelope.Next() *
               EndRamp(t, hit.length);
    });
}

// The low-pass sits after the delay, outside its feedback, so later repeats get quieter but no
// darker than the first.
UnderwaterEcho::UnderwaterEcho(float delaySeconds, float feedback, float level, int sampleRate)
    : echo_(delaySeconds, feedback, sampleRate), level_(level) {
    darken_.SetCutoff(2500.0f, sampleRate);
}

void AddEcho(Bus& bus, float delaySeconds, float feedback, float level) {
    bus.Apply(UnderwaterEcho(delaySeconds, feedback, level, bus.SampleRate()));
}

}  // namespace korvana::sound
