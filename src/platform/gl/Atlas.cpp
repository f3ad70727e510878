/*
 * Builds the one texture that holds the sprites. PackAtlas first adds the renderer's own sprites
 * to the catalog, then tries the kept atlas and paints only if that fails. Painting at once ends
 * with trimming, premultiplying and keeping the picture, in that order; painting in slices hands
 * back a painter and a callback that keeps the result later. Trimming the picture and rescaling
 * the sprites' v coordinates go together, since either alone would make sprites sample the wrong
 * rows.
 */
#include "platform/gl/Atlas.hpp"

#include "platform/gl/AtlasCache.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace korvana {

namespace {

void PremultiplyPixels(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count * 4; i += 4) {
        unsigned a = rgba[i + 3];
        // Adding 127 rounds the division by 255 to nearest: 200 at alpha 128 gives 25727 / 255 =
        // 100. Alpha itself stays as it is.
        for (size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * a + 127) / 255);
    }
}

// Only the rows TrimPlaces keeps. Scaling by a power of two is exact in floating point, so
// every texel is sampled where it was before.
void TrimToPacked(PixelImage& picture, AssetCatalog& catalog) {
    // This already rescales the sprites' coordinates, so whenever the height changes the picture
    // has to be cut to match.
    const int height = TrimPlaces(catalog, picture.height);
    if (height == picture.height)
        return;
    PixelImage trimmed;
    trimmed.width = picture.width;
    trimmed.height = height;
    const auto bytes = static_cast<ptrdiff_t>(picture.width) * height * 4;
    // Rows run from the top, so the rows to keep are simply the first bytes.
    trimmed.rgba.assign(picture.rgba.begin(), picture.rgba.begin() + bytes);
    picture = std::move(trimmed);
}

// A page has no file system, and file streams would bring the whole C++ locale (30 KB gzip)
// into its download: it keeps its atlas through the bytes alone.
bool KeptInFile(const AtlasPainting& painting) {
#ifdef __EMSCRIPTEN__
    (void)painting;
    return false;
#else
    return !painting.cacheFile.empty();
#endif
}

std::string KeptWhere(const AtlasPainting& painting) {
    return KeptInFile(painting) ? "the atlas cache " + painting.cacheFile.string()
                                : "the atlas kept by the page";
}

// The kept bytes go into the picture.
AtlasCacheRead ReadKept(AtlasPainting& painting, AssetCatalog& catalog, int size,
                        PixelImage& picture) {
    // A cache file takes precedence: with one named, keptBytes is not looked at.
    if (KeptInFile(painting))
        return LoadAtlasCache(painting.cacheFile, painting.buildKey, catalog, size, picture);
    if (painting.keptBytes.empty())
        return AtlasCacheRead::Missing;
    // The bytes are moved out of `painting`, so they are not carried along when it later moves
    // into the keepWhenPainted callback.
    return DecodeAtlasCache(std::exchange(painting.keptBytes, {}), painting.buildKey, catalog, size,
                            picture);
}

// Keeps the whole premultiplied atlas where `painting` says, for the next start.
void Keep(const AssetCatalog& catalog, const PixelImage& picture, const AtlasPainting& painting,
          Log& log) {
    if (KeptInFile(painting)) {
        // A failed save is only logged; the atlas in hand is still good for this run.
        if (!SaveAtlasCache(painting.cacheFile, painting.buildKey, catalog, picture))
            log.Write("renderer: cannot keep the painted art in " + painting.cacheFile.string());
    } else if (painting.keepBytes) {
        painting.keepBytes(EncodeAtlasCache(painting.buildKey, catalog, picture));
    }
}

}  // namespace

void Premultiply(PixelImage& picture) {
    PremultiplyPixels(picture.rgba.data(), picture.rgba.size() / 4);
}

void Premultiply(PixelImage& picture, const PixelRect& area) {
    const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.width, picture.width);
    // Leaving here also keeps a negative width from turning into a huge size_t below.
    if (x1 <= x0)
        return;
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, picture.height); ++y)
        PremultiplyPixels(picture.At(x0, y), static_cast<size_t>(x1 - x0));
}

int TrimPlaces(AssetCatalog& catalog, int size) {
    int rows = 1;
    for (const auto& sprite : catalog.Sprites()) {
        // A sprite that got no place has no width in u and must not count towards the height.
        if (sprite->u1 > sprite->u0)
            rows = std::max(rows, static_cast<int>(std::lround(sprite->v1 * size)) + 1);
    }
    int height = 1;
    // In a 2048 atlas whose lowest sprite ends at v1 = 0.3, rows is 614 + 1 = 615, so the height
    // becomes 1024 and v1 is doubled to 0.6.
    while (height < rows)
        height *= 2;
    // Returning the size unchanged tells the caller there is nothing to cut, and the coordinates
    // are not touched.
    if (height >= size || size % height != 0)
        return size;
    const float scale = static_cast<float>(size / height);
    for (const auto& sprite : catalog.Sprites()) {
        sprite->v0 *= scale;
        sprite->v1 *= scale;
    }
    return height;
}

PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size,
                      AtlasPainting painting) {
    PackedAtlas packed;
    // Looked up first, so that packing the same catalog again does not add a second white sprite.
    packed.white = catalog.FindSprite(kWhiteSpriteName);
    if (!packed.white) {
        // Big enough that filtering at its middle never reaches its neighbours.
        packed.white = &catalog.AddSprite(kWhiteSpriteName, 4, 4, [](PixelImage& p) {
            std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{255});
        });
    }
    font.AddSpriteTo(catalog);
    switch (ReadKept(painting, catalog, size, packed.picture)) {
        case AtlasCacheRead::Loaded:
            // No trimming or premultiplying here: the picture was kept after both, and repeating
            // the second would darken translucent texels.
            return packed;
        case AtlasCacheRead::Damaged:
            log.Write("renderer: " + KeptWhere(painting) + " is damaged; painting the art afresh");
            break;
        case AtlasCacheRead::Missing:
        case AtlasCacheRead::OtherBuild:
            break;
    }
    if (painting.inSlices)
        packed.painter = std::make_unique<AtlasPainter>(catalog, size);
    else
        packed.picture = catalog.PackAtlas(size, painting.threads);
    // Both ways of painting have chosen the places by now, so an empty u range means the sprite
    // found no room.
    for (const auto& sprite : catalog.Sprites()) {
        if (sprite->u1 <= sprite->u0) {
            log.Write("renderer: sprite " + sprite->name + " (" + std::to_string(sprite->width) +
                      "x" + std::to_string(sprite->height) + ") does not fit the " +
                      std::to_string(size) + " atlas and is not drawn");
        }
    }
    if (packed.painter) {
        // The callback holds the catalog and the log by reference, so both must outlive it.
        // `painting` is moved from here on.
        packed.keepWhenPainted = [&catalog, &log,
                                  keeping = std::move(painting)](const PixelImage& picture) {
            Keep(catalog, picture, keeping, log);
        };
        return packed;
    }
    TrimToPacked(packed.picture, catalog);
    // Must come before Keep, because a loaded atlas is used as it was stored.
    Premultiply(packed.picture);
    Keep(catalog, packed.picture, painting, log);
    return packed;
}

PackedAtlas PackAtlas(AssetCatalog& catalog, Log& log, AtlasPainting painting) {
    Font font(TheBakedFont());
    return PackAtlas(catalog, font, log, kAtlasSize, std::move(painting));
}

}  // namespace korvana
