#include "platform/gl/Atlas.hpp"

#include <algorithm>
#include <string>

namespace korvana {

void Premultiply(PixelImage& picture) {
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        unsigned a = picture.rgba[i + 3];
        for (size_t k = 0; k < 3; ++k)
            picture.rgba[i + k] = static_cast<uint8_t>((picture.rgba[i + k] * a + 127) / 255);
    }
}

PackedAtlas PackAtlas(AssetCatalog& catalog, Font& font, Log& log, int size) {
    PackedAtlas packed;
    packed.white = catalog.FindSprite(kWhiteSpriteName);
    if (!packed.white) {
        // Big enough that filtering at its middle never reaches its neighbours.
        packed.white = &catalog.AddSprite(kWhiteSpriteName, 4, 4, [](PixelImage& p) {
            std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{255});
        });
    }
    font.AddSpriteTo(catalog);
    packed.picture = catalog.PackAtlas(size);
    for (const auto& sprite : catalog.Sprites()) {
        if (sprite->u1 <= sprite->u0) {
            log.Write("renderer: sprite " + sprite->name + " (" + std::to_string(sprite->width) +
                      "x" + std::to_string(sprite->height) + ") does not fit the " +
                      std::to_string(size) + " atlas and is not drawn");
        }
    }
    Premultiply(packed.picture);
    return packed;
}

}  // namespace korvana
