// The clips' renderers. Each writes its sound onto a silent bus of the clip's length at the
// playback rate; Sound.cpp owns the names and lengths and finishes the mix into int16.
#pragma once

#include "assets/Synth.hpp"

namespace korvana::sound {

void RenderTheme(synth::Bus& bus);

void RenderClick(synth::Bus& bus);
void RenderMission(synth::Bus& bus);
void RenderCoin(synth::Bus& bus);
void RenderExplosion(synth::Bus& bus);
void RenderPickup(synth::Bus& bus);
void RenderPowerup(synth::Bus& bus);
void RenderRevive(synth::Bus& bus);
void RenderEagle(synth::Bus& bus);

}  // namespace korvana::sound
