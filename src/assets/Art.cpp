/*
 * Passes one catalog to the registration function of each art group in turn, so a backend needs
 * only a single call to RegisterArt for the sprites.
 */
#include "assets/Art.hpp"

#include "assets/ArtParts.hpp"

namespace korvana {

void RegisterArt(AssetCatalog& catalog) {
    art::RegisterSubmarines(catalog);
    art::RegisterSubmarineEffects(catalog);
    art::RegisterRocks(catalog);
    art::RegisterCreatures(catalog);
    art::RegisterHazards(catalog);
    art::RegisterPickups(catalog);
    art::RegisterHangar(catalog);
    art::RegisterBackgrounds(catalog);
    art::RegisterSeabed(catalog);
    art::RegisterParticles(catalog);
    art::RegisterInterface(catalog);
    art::RegisterIcons(catalog);
}

}  // namespace korvana
