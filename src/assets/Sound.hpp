// Every sound of the game, synthesised on demand: the looping theme and the effects.
#pragma once

#include "platform/Assets.hpp"

namespace korvana {

void RegisterSounds(AssetCatalog& catalog);

}  // namespace korvana
