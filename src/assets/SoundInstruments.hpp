// The few instruments that the game's effects and music share, each written onto a bus at a
// start time in seconds. Every one rises from silence and falls back to it by its own end.
#pragma once

#include <cstdint>
#include <span>

#include "assets/Synth.hpp"

namespace korvana::sound {

struct Tone {
    synth::Wave wave = synth::Wave::Sine;
    float hz = 440;
    float endHz = 0;  // a glide target; 0 keeps the pitch
    float glide = 0;  // seconds to reach endHz
    float length = 0.2f;
    float attack = 0.005f;
    float tau = 0.1f;  // decay time constant after the attack
    float gain = 0.3f;
    float lowPassHz = 0;  // 0 leaves the waveform bright
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the pitch
};

void AddTone(synth::Bus& bus, float start, const Tone& tone);

// A held note that swells in, holds and lets go, for pads under a fanfare. The tone gives the
// pitch, wave, filter and gain; `shape` and `held` replace its length and pluck.
void AddSwell(synth::Bus& bus, float start, float held, const synth::Adsr& shape, const Tone& tone);

// The same tone once per note, `step` seconds apart; notes are MIDI numbers.
void AddArpeggio(synth::Bus& bus, float start, float step, std::span<const float> notes, Tone tone);

// A struck wooden bar: the fundamental and its fourth partial, which dies away quickly.
void AddMarimba(synth::Bus& bus, float start, float hz, float gain);

// A bubble rising and popping: a short sine whose pitch swoops up.
void AddBubble(synth::Bus& bus, float start, float hz, float gain);

// Noise through a resonant filter: shakers and snaps hold the filter still; a whoosh or a
// muffled boom sweeps it.
struct NoiseHit {
    float centerHz = 4000;
    float endHz = 0;  // a sweep target; 0 holds the filter still
    float sweep = 0;  // seconds to reach endHz
    float resonance = 0.8f;
    bool lowPass = false;  // band-pass unless set
    float length = 0.1f;
    float attack = 0.002f;
    float tau = 0.03f;
    float gain = 0.2f;
    uint32_t seed = 1;
};

void AddNoiseHit(synth::Bus& bus, float start, const NoiseHit& hit);

// Dark, repeating echoes, as sound carries under water: an effect for Bus::Apply that adds
// them to what passes through.
class UnderwaterEcho {
  public:
    UnderwaterEcho(float delaySeconds, float feedback, float level, int sampleRate);
    float operator()(float x) { return x + level_ * darken_.LowPass(echo_.Process(x)); }

  private:
    synth::Echo echo_;
    synth::OnePole darken_;
    float level_;
};

// Mixes those echoes into the whole bus.
void AddEcho(synth::Bus& bus, float delaySeconds, float feedback, float level);

}  // namespace korvana::sound
