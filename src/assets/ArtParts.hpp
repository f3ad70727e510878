// The themes the art is split into; RegisterArt calls each in turn.
#pragma once

#include "platform/Assets.hpp"

namespace korvana::art {

void RegisterSubmarines(AssetCatalog& catalog);
void RegisterSubmarineEffects(AssetCatalog& catalog);
void RegisterRocks(AssetCatalog& catalog);
void RegisterCreatures(AssetCatalog& catalog);
void RegisterHazards(AssetCatalog& catalog);
void RegisterPickups(AssetCatalog& catalog);
void RegisterHangar(AssetCatalog& catalog);
void RegisterBackgrounds(AssetCatalog& catalog);
void RegisterSeabed(AssetCatalog& catalog);
void RegisterParticles(AssetCatalog& catalog);
void RegisterInterface(AssetCatalog& catalog);
void RegisterIcons(AssetCatalog& catalog);

}  // namespace korvana::art
