#include "platform/gl/Atlas.hpp"

#include "platform/gl/AtlasCache.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace korvana {

void Premultiply(PixelImage& picture) {
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        unsigned a = picture.rgba[i + 3];
        for (size_t k = 0; k < 3; ++k)
            picture.rgba[i + k] = static_cast<uint8_t>((picture.rgba[i + k] * a + 127) / 255);
    }
}

namespace {

// The packer fills its square from the top and leaves the rows below its last shelf empty.
// The picture keeps only the rows down to the next power of two that holds every sprite and
// its rim, and the sprites' v coordinates are scaled to that height. Scaling by a power of
// two is exact in floating point, so every texel is sampled where it was before.
void TrimToPacked(PixelImage& picture, AssetCatalog& catalog) {
    int rows = 1;
    for (const auto& sprite : catalog.Sprites()) {
        if (sprite->u1 > sprite->u0)
            rows = std::max(rows, static_cast<int>(std::lround(sprite->v1 * picture.height)) + 1);
    }
    int height = 1;
    while (height < rows)
        height *= 2;
    if (height >= picture.height || picture.height % height != 0)
        return;
    const float scale = static_cast<float>(picture.height / height);
    for (const auto& sprite : catalog.Sprites()) {
        sprite->v0 *= scale;
        sprite->v1 *= scale;
    }
    PixelImage trimmed;
    trimmed.width = picture.width;
    trimmed.height = height;
    const auto bytes = static_cast<ptrdiff_t>(picture.width) * height * 4;
    trimmed.rgba.assign(picture.rgba.begin(), picture.rgba.begin() + bytes);
    picture = std::move(trimmed);
}

}  // namespace

PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size,
                      const AtlasPainting& painting) {
    PackedAtlas packed;
    packed.white = catalog.FindSprite(kWhiteSpriteName);
    if (!packed.white) {
        // Big enough that filtering at its middle never reaches its neighbours.
        packed.white = &catalog.AddSprite(kWhiteSpriteName, 4, 4, [](PixelImage& p) {
            std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{255});
        });
    }
    font.AddSpriteTo(catalog);
#ifdef __EMSCRIPTEN__
    // A page has no file system, and file streams would bring the whole C++ locale (30 KB
    // gzip) into its download.
    constexpr bool cached = false;
#else
    const bool cached = !painting.cacheFile.empty();
#endif
    if (cached) {
        switch (
            LoadAtlasCache(painting.cacheFile, painting.buildKey, catalog, size, packed.picture)) {
            case AtlasCacheRead::Loaded:
                return packed;
            case AtlasCacheRead::Damaged:
                log.Write("renderer: the atlas cache " + painting.cacheFile.string() +
                          " is damaged; painting the art afresh");
                break;
            case AtlasCacheRead::Missing:
            case AtlasCacheRead::OtherBuild:
                break;
        }
    }
    packed.picture = catalog.PackAtlas(size, painting.threads);
    for (const auto& sprite : catalog.Sprites()) {
        if (sprite->u1 <= sprite->u0) {
            log.Write("renderer: sprite " + sprite->name + " (" + std::to_string(sprite->width) +
                      "x" + std::to_string(sprite->height) + ") does not fit the " +
                      std::to_string(size) + " atlas and is not drawn");
        }
    }
    TrimToPacked(packed.picture, catalog);
    Premultiply(packed.picture);
    if (cached && !SaveAtlasCache(painting.cacheFile, painting.buildKey, catalog, packed.picture))
        log.Write("renderer: cannot keep the painted art in " + painting.cacheFile.string());
    return packed;
}

PackedAtlas PackAtlas(AssetCatalog& catalog, Log& log, const AtlasPainting& painting) {
    Font font(TheBakedFont());
    return PackAtlas(catalog, font, log, kAtlasSize, painting);
}

}  // namespace korvana
