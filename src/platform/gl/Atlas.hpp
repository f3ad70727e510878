// The game's one texture: every sprite of the catalog and the renderer's own two (a plain
// white square and the font's picture), packed once at start-up. One texture and one blend
// state (premultiplied alpha) mean a frame's quads never have to break the batch.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/gl/Font.hpp"

namespace korvana {

constexpr const char* kWhiteSpriteName = "renderer/white";
constexpr int kAtlasSize = 2048;

// How the atlas gets painted: on how many threads, and where a painted atlas is kept for the
// next start of the same build (no file: painted every time).
struct AtlasPainting {
    int threads = 1;
    std::filesystem::path cacheFile;
    std::string buildKey;
};

struct PackedAtlas {
    // Premultiplied alpha, rows from the top; as wide as the atlas and only as tall as its
    // sprites need, rounded up to a power of two (the sprites' v coordinates are of this height).
    PixelImage picture;
    const Sprite* white = nullptr;
};

// Adds the renderer's sprites to the catalog (once), packs it and premultiplies the picture,
// or reads all that from the cache file. Sprites that do not fit are named in the log; they
// draw as nothing.
PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size = kAtlasSize,
                      const AtlasPainting& painting = {});
// The same at the game's size with the baked interface font, as the renderer draws it.
PackedAtlas PackAtlas(AssetCatalog& catalog, Log& log, const AtlasPainting& painting);

// Colour times alpha, so that filtering between a sprite and transparency never darkens edges.
void Premultiply(PixelImage& picture);

}  // namespace korvana
