// The one-shot effects. Levels are set so that peaks sit near -3 dBFS with the loudest (the
// explosion) a little above the rest; a phone speaker plays them all over the music.
#include <array>

#include "assets/SoundClips.hpp"
#include "assets/SoundInstruments.hpp"

namespace korvana::sound {

using synth::Bus;
using synth::MidiToHz;
using synth::Wave;

void RenderClick(Bus& bus) {
    // A soft wooden tick: a falling blip with a breath of noise on the attack.
    AddTone(bus, 0.0f,
            {.hz = 2200,
             .endHz = 1300,
             .glide = 0.02f,
             .length = 0.05f,
             .attack = 0.001f,
             .tau = 0.012f,
             .gain = 0.45f});
    AddNoiseHit(bus, 0.0f,
                {.centerHz = 3500,
                 .resonance = 1.5f,
                 .length = 0.02f,
                 .attack = 0.001f,
                 .tau = 0.004f,
                 .gain = 0.35f,
                 .seed = 11});
}

void RenderCoin(Bus& bus) {
    // Up a fourth, B to E: the second note rings out brighter and longer. Both fit between
    // two coins of a line at a brisk speed; at top speed the next chime cuts the second.
    const auto chime = [&bus](float start, float note, float length, float tau) {
        const float hz = MidiToHz(note);
        AddTone(bus, start,
                {.wave = Wave::Square,
                 .hz = hz,
                 .length = length,
                 .attack = 0.002f,
                 .tau = tau,
                 .gain = 0.13f,
                 .lowPassHz = 4500});
        AddTone(
            bus, start,
            {.hz = hz * 2, .length = length, .attack = 0.002f, .tau = tau * 0.6f, .gain = 0.11f});
        AddTone(bus, start,
                {.hz = hz, .length = length, .attack = 0.002f, .tau = tau, .gain = 0.25f});
    };
    chime(0.0f, 83, 0.035f, 0.018f);
    chime(0.03f, 88, 0.07f, 0.025f);
}

void RenderMission(Bus& bus) {
    // A quick run up a C major triad, then its octave held over the triad.
    const std::array<float, 3> run = {72, 76, 79};
    const Tone brass{.wave = Wave::Square,
                     .length = 0.16f,
                     .attack = 0.006f,
                     .tau = 0.12f,
                     .gain = 0.16f,
                     .lowPassHz = 2600};
    AddArpeggio(bus, 0.0f, 0.07f, run, brass);
    Tone held = brass;
    held.hz = MidiToHz(84);
    held.length = 0.58f;
    held.tau = 0.3f;
    held.vibratoHz = 5.5f;
    held.vibratoDepth = 0.006f;
    AddTone(bus, 0.21f, held);
    const synth::Adsr swell{.attack = 0.03f, .decay = 0.15f, .sustain = 0.6f, .release = 0.22f};
    for (float note : run) {
        AddSwell(bus, 0.21f, 0.35f, swell,
                 {.wave = Wave::Triangle, .hz = MidiToHz(note), .gain = 0.14f, .lowPassHz = 2600});
    }
    AddEcho(bus, 0.11f, 0.3f, 0.25f);
}

void RenderExplosion(Bus& bus) {
    // Under water a blast is mostly low thud: the noise closes from a dull roar to a rumble,
    // a sub sine falls under it, and the bubbles of the wreck rise after.
    AddNoiseHit(bus, 0.0f,
                {.centerHz = 1400,
                 .endHz = 110,
                 .sweep = 0.5f,
                 .resonance = 1.1f,
                 .lowPass = true,
                 .length = 0.78f,
                 .attack = 0.004f,
                 .tau = 0.2f,
                 .gain = 0.7f,
                 .seed = 23});
    AddTone(bus, 0.0f,
            {.hz = 110,
             .endHz = 38,
             .glide = 0.25f,
             .length = 0.7f,
             .attack = 0.004f,
             .tau = 0.18f,
             .gain = 0.45f});
    synth::Noise scatter(5);
    for (int i = 0; i < 9; ++i) {
        const float at = 0.12f + 0.06f * static_cast<float>(i) + scatter.Range(0.0f, 0.03f);
        AddBubble(bus, at, scatter.Range(260, 900), scatter.Range(0.1f, 0.2f));
    }
}

void RenderPickup(Bus& bus) {
    // Up an E major arpeggio with a thin rising shimmer above it.
    const std::array<float, 4> sparkle = {88, 92, 95, 100};
    AddArpeggio(bus, 0.0f, 0.045f, sparkle,
                {.wave = Wave::Triangle,
                 .length = 0.2f,
                 .attack = 0.002f,
                 .tau = 0.07f,
                 .gain = 0.38f,
                 .lowPassHz = 6000});
    AddTone(bus, 0.0f,
            {.hz = 1200,
             .endHz = 3200,
             .glide = 0.25f,
             .length = 0.28f,
             .attack = 0.03f,
             .tau = 0.1f,
             .gain = 0.07f});
    AddEcho(bus, 0.07f, 0.3f, 0.3f);
}

void RenderPowerup(Bus& bus) {
    // A band of noise swept up through the whole range, and a warbling zap climbing with it.
    AddNoiseHit(bus, 0.0f,
                {.centerHz = 300,
                 .endHz = 5000,
                 .sweep = 0.4f,
                 .resonance = 2.5f,
                 .length = 0.49f,
                 .attack = 0.12f,
                 .tau = 0.14f,
                 .gain = 0.75f,
                 .seed = 31});
    AddTone(bus, 0.02f,
            {.wave = Wave::Saw,
             .hz = 180,
             .endHz = 1500,
             .glide = 0.3f,
             .length = 0.45f,
             .attack = 0.01f,
             .tau = 0.14f,
             .gain = 0.32f,
             .lowPassHz = 3000,
             .vibratoHz = 30,
             .vibratoDepth = 0.03f});
}

void RenderRevive(Bus& bus) {
    // Two octaves of C major rising, each note ringing on, over a swell an octave wide.
    const std::array<float, 6> rise = {72, 76, 79, 84, 88, 91};
    AddArpeggio(bus, 0.0f, 0.08f, rise,
                {.wave = Wave::Triangle,
                 .length = 0.5f,
                 .attack = 0.004f,
                 .tau = 0.22f,
                 .gain = 0.2f,
                 .lowPassHz = 5000});
    AddSwell(bus, 0.0f, 0.5f, {.attack = 0.25f, .decay = 0.2f, .sustain = 0.7f, .release = 0.35f},
             {.hz = MidiToHz(60), .endHz = MidiToHz(72), .glide = 0.45f, .gain = 0.16f});
    synth::Noise scatter(41);
    for (int i = 0; i < 4; ++i) {
        AddBubble(bus, 0.1f + 0.14f * static_cast<float>(i), scatter.Range(500, 1100), 0.07f);
    }
    AddEcho(bus, 0.12f, 0.35f, 0.3f);
}

void RenderEagle(Bus& bus) {
    // A jet of water roaring past, and over it a cry that climbs as the speed builds.
    AddNoiseHit(bus, 0.0f,
                {.centerHz = 400,
                 .endHz = 3000,
                 .sweep = 0.6f,
                 .resonance = 1.0f,
                 .length = 0.69f,
                 .attack = 0.15f,
                 .tau = 0.25f,
                 .gain = 0.9f,
                 .seed = 53});
    AddNoiseHit(bus, 0.0f,
                {.centerHz = 300,
                 .resonance = 0.7f,
                 .lowPass = true,
                 .length = 0.6f,
                 .attack = 0.05f,
                 .tau = 0.2f,
                 .gain = 0.4f,
                 .seed = 59});
    AddTone(bus, 0.12f,
            {.wave = Wave::Saw,
             .hz = 700,
             .endHz = 1500,
             .glide = 0.35f,
             .length = 0.55f,
             .attack = 0.06f,
             .tau = 0.25f,
             .gain = 0.34f,
             .lowPassHz = 3500,
             .vibratoHz = 7,
             .vibratoDepth = 0.02f});
}

}  // namespace korvana::sound
