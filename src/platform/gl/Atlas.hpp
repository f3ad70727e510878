// The game's one texture: every sprite of the catalog and the renderer's own two (a plain
// white square and the font's picture), packed once at start-up. One texture and one blend
// state (premultiplied alpha) mean a frame's quads never have to break the batch.
#pragma once

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/gl/Font.hpp"

namespace korvana {

constexpr const char* kWhiteSpriteName = "renderer/white";
constexpr int kAtlasSize = 2048;

struct PackedAtlas {
    PixelImage picture;  // premultiplied alpha, rows from the top
    const Sprite* white = nullptr;
};

// Adds the renderer's sprites to the catalog (once), packs it and premultiplies the picture.
// Sprites that do not fit are named in the log; they draw as nothing.
PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size = kAtlasSize);

// Colour times alpha, so that filtering between a sprite and transparency never darkens edges.
void Premultiply(PixelImage& picture);

}  // namespace korvana
