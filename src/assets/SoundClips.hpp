// The clips' renderers. Each writes its sound onto a silent bus of the clip's length at the
// playback rate; Sound.cpp owns the names and lengths and finishes the mix into int16.
#pragma once

#include <cstddef>
#include <memory>

#include "assets/Synth.hpp"

namespace korvana::sound {

// A clip written onto its bus a piece at a time, so that a page can make it between frames.
class ClipWriter {
  public:
    virtual ~ClipWriter() = default;
    // Writes the next piece; true once the clip is whole.
    virtual bool WriteNext() = 0;
};
// A pass over a whole clip goes in shares of this many samples (3 s at 44.1 kHz).
constexpr size_t kShareSamples = size_t{1} << 17;

// The theme, in pieces of a part of a bar's notes, then its echo and its mix in shares. The
// writer holds on to the bus.
std::unique_ptr<ClipWriter> WriteTheme(synth::Bus& bus);

// The effects, each written whole.
void RenderClick(synth::Bus& bus);
void RenderMission(synth::Bus& bus);
void RenderCoin(synth::Bus& bus);
void RenderExplosion(synth::Bus& bus);
void RenderPickup(synth::Bus& bus);
void RenderPowerup(synth::Bus& bus);
void RenderRevive(synth::Bus& bus);
void RenderEagle(synth::Bus& bus);

}  // namespace korvana::sound
