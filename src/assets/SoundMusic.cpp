// The theme: sixteen bars at 120 beats a minute in D mixolydian, whose flattened seventh (C)
// gives the tune its seafaring lift. It is written onto a looping bus, so every tail that
// runs past bar 16 sounds again under bar 1 and the loop has no seam.
#include <array>

#include "assets/SoundClips.hpp"
#include "assets/SoundInstruments.hpp"

namespace korvana::sound {

using synth::Bus;
using synth::MidiToHz;
using synth::Wave;

namespace {

constexpr float kBeat = 0.5f;
constexpr float kEighth = kBeat / 2;
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Chord {
    int root;  // MIDI, in the bass register
    bool minor;
    int Third() const { return minor ? 3 : 4; }
};

constexpr std::array<Chord, kBars> kChords = {{
    {50, false},
    {48, false},
    {43, false},
    {50, false},  // D C G D
    {50, false},
    {48, false},
    {43, false},
    {45, false},  // D C G A
    {43, false},
    {50, false},
    {47, true},
    {45, false},  // G D Bm A
    {43, false},
    {50, false},
    {48, false},
    {45, false},  // G D C A, which leads home to D
}};

// The marimba's tune, one MIDI note per eighth, 0 for a rest. Bars 4, 8, 12 and 16 leave
// room at their end for the bubbles.
constexpr std::array<std::array<int, 8>, kBars> kMelody = {{
    {74, 0, 78, 0, 81, 0, 78, 76},
    {72, 0, 76, 0, 79, 0, 76, 74},
    {71, 0, 74, 79, 0, 78, 76, 74},
    {78, 0, 0, 76, 74, 0, 0, 0},
    {74, 76, 78, 0, 81, 0, 83, 81},
    {79, 0, 76, 0, 72, 0, 76, 79},
    {83, 0, 81, 79, 0, 78, 79, 0},
    {81, 0, 79, 0, 76, 0, 0, 0},
    {79, 0, 0, 83, 0, 81, 79, 0},
    {78, 0, 81, 0, 78, 0, 74, 0},
    {78, 0, 0, 74, 0, 71, 74, 0},
    {76, 0, 73, 0, 69, 0, 0, 0},
    {79, 0, 83, 0, 86, 0, 83, 0},
    {81, 0, 78, 0, 74, 0, 78, 81},
    {79, 0, 76, 0, 72, 0, 74, 76},
    {73, 0, 76, 0, 0, 0, 0, 0},
}};

// A walking figure on every bar: root, a pickup on the fifth, root, then octave and fifth.
struct BassStep {
    int eighth;
    int interval;
    int eighths;
};
constexpr std::array<BassStep, 5> kBassFigure = {
    {{0, 0, 3}, {3, 7, 1}, {4, 0, 2}, {6, 12, 1}, {7, 7, 1}}};

// The pad's chord tones as indices into root, third, fifth, octave: up and back, twice.
constexpr std::array<int, 8> kArpeggioOrder = {0, 1, 2, 3, 2, 1, 2, 3};

void AddBass(Bus& bus, float barStart, const Chord& chord) {
    for (const BassStep& step : kBassFigure) {
        AddTone(bus, barStart + step.eighth * kEighth,
                {.wave = Wave::Triangle,
                 .hz = MidiToHz(chord.root + step.interval),
                 .length = step.eighths * kEighth,
                 .attack = 0.01f,
                 .tau = 0.35f,
                 .gain = 0.3f,
                 .lowPassHz = 700});
    }
}

void AddPad(Bus& bus, float barStart, const Chord& chord) {
    const int base = chord.root + 12;
    const std::array<int, 4> tones = {base, base + chord.Third(), base + 7, base + 12};
    for (int i = 0; i < 8; ++i) {
        AddTone(bus, barStart + i * kEighth,
                {.wave = Wave::Triangle,
                 .hz = MidiToHz(tones[kArpeggioOrder[i]]),
                 .length = 0.7f,
                 .attack = 0.008f,
                 .tau = 0.4f,
                 .gain = 0.07f,
                 .lowPassHz = 1800});
    }
}

void AddMelody(Bus& bus, float barStart, const std::array<int, 8>& notes) {
    for (int i = 0; i < 8; ++i) {
        if (notes[i] != 0)
            AddMarimba(bus, barStart + i * kEighth, MidiToHz(notes[i]), 0.22f);
    }
}

// Shakers on every eighth leaning on the off-beats, a soft thump on 1 and 3, a snap on 2 and 4.
void AddPercussion(Bus& bus, float barStart, int bar) {
    for (int i = 0; i < 8; ++i) {
        const bool offBeat = i % 2 == 1;
        AddNoiseHit(bus, barStart + i * kEighth,
                    {.centerHz = 7000,
                     .resonance = 0.8f,
                     .length = 0.09f,
                     .tau = 0.022f,
                     .gain = offBeat ? 0.09f : 0.05f,
                     .seed = static_cast<uint32_t>(100 + bar * 8 + i)});
    }
    for (int beat = 0; beat < 4; ++beat) {
        const float at = barStart + beat * kBeat;
        if (beat % 2 == 0) {
            AddTone(bus, at,
                    {.hz = 120,
                     .endHz = 50,
                     .glide = 0.08f,
                     .length = 0.25f,
                     .attack = 0.003f,
                     .tau = 0.09f,
                     .gain = 0.35f});
        } else {
            AddNoiseHit(bus, at,
                        {.centerHz = 1800,
                         .resonance = 1.0f,
                         .length = 0.12f,
                         .tau = 0.04f,
                         .gain = 0.16f,
                         .seed = static_cast<uint32_t>(7 + bar * 4 + beat)});
        }
    }
}

// A run of bubbles rising through the last half bar of a phrase.
void AddBubbleRun(Bus& bus, float barStart, synth::Noise& scatter) {
    float hz = 500;
    for (int i = 0; i < 6; ++i) {
        AddBubble(bus, barStart + 2 * kBeat + i * (kEighth / 2), hz * scatter.Range(0.92f, 1.08f),
                  0.09f);
        hz *= 1.18f;
    }
}

// The theme a piece at a time: each bar's bass and drums, its pad, its tune; then the echo and
// the warm mix over the whole loop, a share at a time. The pieces add in the order of the theme
// written in one go, so the samples are the same.
class ThemeWriting final : public ClipWriter {
  public:
    explicit ThemeWriting(Bus& bus)
        : bus_(&bus), echoed_(bus.Blank()), echo_(3 * kEighth / 2, 0.35f, 0.3f, bus.SampleRate()) {
        warmth_.SetCutoff(7000.0f, bus.SampleRate());
    }

    bool WriteNext() override {
        switch (stage_) {
            case Stage::Bars:
                WriteBarPart(piece_ / kPartsOfABar, piece_ % kPartsOfABar);
                if (++piece_ == kBars * kPartsOfABar)
                    stage_ = Stage::Echo;
                return false;
            case Stage::Echo:
                if (echoed_.ApplyShare(echo_, done_, kShareSamples)) {
                    bus_->Mix(echoed_, 1.0f);
                    done_ = 0;
                    stage_ = Stage::Warmth;
                }
                return false;
            case Stage::Warmth: {
                // Water takes the edge off the highs; the level leaves the effects room on top.
                constexpr float kLevel = 0.75f;
                auto warm = [this](float x) { return kLevel * warmth_.LowPass(x); };
                return bus_->ApplyShare(warm, done_, kShareSamples);
            }
        }
        return true;
    }

  private:
    static constexpr int kPartsOfABar = 3;
    enum class Stage { Bars, Echo, Warmth };

    void WriteBarPart(int bar, int part) {
        const float start = bar * kBar;
        if (part == 0) {
            AddBass(*bus_, start, kChords[bar]);
            AddPercussion(*bus_, start, bar);
        } else if (part == 1) {
            AddPad(echoed_, start, kChords[bar]);
        } else {
            AddMelody(echoed_, start, kMelody[bar]);
            if (bar % 4 == 3)
                AddBubbleRun(echoed_, start, scatter_);
        }
    }

    Bus* bus_;
    Bus echoed_;
    synth::Noise scatter_{77};
    UnderwaterEcho echo_;
    synth::OnePole warmth_;
    Stage stage_ = Stage::Bars;
    int piece_ = 0;
    size_t done_ = 0;
};

}  // namespace

std::unique_ptr<ClipWriter> WriteTheme(Bus& bus) {
    return std::make_unique<ThemeWriting>(bus);
}

}  // namespace korvana::sound
