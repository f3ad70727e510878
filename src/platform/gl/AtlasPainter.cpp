#include "platform/gl/AtlasPainter.hpp"

#include <algorithm>

#include "platform/gl/Atlas.hpp"

namespace korvana {

AtlasPainter::AtlasPainter(AssetCatalog& catalog, int size)
    : places_(catalog.PlaceSprites(size)), picture_(size, TrimPlaces(catalog, size)) {}

void AtlasPainter::PaintFirst(const std::vector<const Sprite*>& sprites) {
    auto head = places_.begin() + static_cast<std::ptrdiff_t>(next_);
    for (const Sprite* sprite : sprites) {
        auto found = std::find_if(head, places_.end(),
                                  [sprite](const AtlasPlace& p) { return p.sprite == sprite; });
        if (found == places_.end())
            continue;
        // Keeps the order of the rest: what is not asked for stays largest first.
        std::rotate(head, found, found + 1);
        ++head;
    }
}

PixelRect AtlasPainter::PaintNext() {
    if (Done())
        return {};
    const AtlasPlace& place = places_[next_++];
    AssetCatalog::PaintPlaced(place, picture_);
    // The sprite and the rim of repeated edge pixels around it.
    const PixelRect changed{place.x - 1, place.y - 1, place.sprite->width + 2,
                            place.sprite->height + 2};
    Premultiply(picture_, changed);
    return changed;
}

bool AtlasPainter::Painted(const std::vector<const Sprite*>& sprites) const {
    for (size_t i = next_; i < places_.size(); ++i) {
        if (std::find(sprites.begin(), sprites.end(), places_[i].sprite) != sprites.end())
            return false;
    }
    return true;
}

}  // namespace korvana
