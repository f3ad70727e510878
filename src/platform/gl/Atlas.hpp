// The game's one texture: every sprite of the catalog and the renderer's own two (a plain
// white square and the font's picture), packed once at start-up. One texture and one blend
// state (premultiplied alpha) mean a frame's quads never have to break the batch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/gl/AtlasPainter.hpp"
#include "platform/gl/Font.hpp"

namespace korvana {

constexpr const char* kWhiteSpriteName = "renderer/white";
constexpr int kAtlasSize = 2048;

// How the atlas gets painted: on how many threads, or a sprite at a time (AtlasPainter); and
// where a painted atlas is kept for the next start of the same build: a file, or a store of
// the host's own (a page's), which hands over the bytes it kept and takes the new ones in the
// same format. Neither: painted every time.
struct AtlasPainting {
    int threads = 1;
    bool inSlices = false;
    std::filesystem::path cacheFile;
    std::string buildKey;
    std::vector<uint8_t> keptBytes;
    std::function<void(const std::vector<uint8_t>&)> keepBytes;
};

struct PackedAtlas {
    // Premultiplied alpha, rows from the top; as wide as the atlas and only as tall as its
    // sprites need, rounded up to a power of two (the sprites' v coordinates are of this height).
    PixelImage picture;
    const Sprite* white = nullptr;
    // In slices: the painting still to do (the picture is then the painter's, and is empty
    // here), and what keeps the whole atlas once it is painted. Null once the atlas is whole.
    std::unique_ptr<AtlasPainter> painter;
    std::function<void(const PixelImage&)> keepWhenPainted;
};

// Adds the renderer's sprites to the catalog (once), packs it and premultiplies the picture,
// or reads all that from where it was kept. In slices only the places are chosen (each sprite
// has its rectangle) and the painter is handed back. Sprites that do not fit are named in the
// log; they draw as nothing.
PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size = kAtlasSize,
                      AtlasPainting painting = {});
// The same at the game's size with the baked interface font, as the renderer draws it.
PackedAtlas PackAtlas(AssetCatalog& catalog, Log& log, AtlasPainting painting);

// Colour times alpha, so that filtering between a sprite and transparency never darkens edges.
void Premultiply(PixelImage& picture);
void Premultiply(PixelImage& picture, const PixelRect& area);

// The packer fills its square from the top and leaves the rows below its last shelf empty:
// the picture needs only the rows down to the next power of two that holds every placed
// sprite and its rim. Scales the sprites' v coordinates to that height and returns it.
int TrimPlaces(AssetCatalog& catalog, int size);

}  // namespace korvana
