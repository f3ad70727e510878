#include "assets/SoundInstruments.hpp"

#include <algorithm>
#include <cmath>

namespace korvana::sound {

using synth::Bus;

namespace {

// A note cut off mid-decay would click, so every note closes with a short ramp.
float EndRamp(float t, float length) {
    const float ramp = std::min(0.02f, length * 0.25f);
    return std::clamp((length - t) / ramp, 0.0f, 1.0f);
}

}  // namespace

void AddTone(Bus& bus, float start, const Tone& tone) {
    const int rate = bus.SampleRate();
    synth::Oscillator oscillator(tone.wave);
    synth::Oscillator vibrato(synth::Wave::Sine);
    synth::OnePole filter;
    if (tone.lowPassHz > 0)
        filter.SetCutoff(tone.lowPassHz, rate);
    const float endHz = tone.endHz > 0 ? tone.endHz : tone.hz;
    bus.Render(start, tone.length, [&](float t) {
        float hz = synth::Glide(tone.hz, endHz, t, tone.glide);
        if (tone.vibratoDepth > 0)
            hz *= 1.0f + tone.vibratoDepth * vibrato.Next(tone.vibratoHz, rate);
        float x = oscillator.Next(hz, rate);
        if (tone.lowPassHz > 0)
            x = filter.LowPass(x);
        return x * tone.gain * synth::Pluck(t, tone.attack, tone.tau) * EndRamp(t, tone.length);
    });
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
    const int rate = bus.SampleRate();
    synth::Oscillator body(synth::Wave::Sine);
    synth::Oscillator partial(synth::Wave::Sine);
    constexpr float kLength = 0.9f;
    bus.Render(start, kLength, [&](float t) {
        const float x = body.Next(hz, rate) * synth::Pluck(t, 0.003f, 0.28f) +
                        0.35f * partial.Next(hz * 3.93f, rate) * synth::Pluck(t, 0.002f, 0.04f);
        return x * gain * EndRamp(t, kLength);
    });
}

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
    filter.Set(hit.centerHz, hit.resonance, rate);
    const bool sweeps = hit.endHz > 0;
    bus.Render(start, hit.length, [&](float t) {
        if (sweeps) {
            filter.Set(synth::Glide(hit.centerHz, hit.endHz, t, hit.sweep), hit.resonance, rate);
        }
        const synth::ResonantFilter::Outputs out = filter.Process(noise.Next());
        return (hit.lowPass ? out.low : out.band) * hit.gain *
               synth::Pluck(t, hit.attack, hit.tau) * EndRamp(t, hit.length);
    });
}

void AddEcho(Bus& bus, float delaySeconds, float feedback, float level) {
    synth::Echo echo(delaySeconds, feedback, bus.SampleRate());
    synth::OnePole darken;
    darken.SetCutoff(2500.0f, bus.SampleRate());
    bus.Apply([&](float x) { return x + level * darken.LowPass(echo.Process(x)); });
}

}  // namespace korvana::sound
