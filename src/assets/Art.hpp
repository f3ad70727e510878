// Every picture of the game, painted by code when a drawing backend starts.
#pragma once

#include "platform/Assets.hpp"

namespace korvana {

void RegisterArt(AssetCatalog& catalog);

}  // namespace korvana
