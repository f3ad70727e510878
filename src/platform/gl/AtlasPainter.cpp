/*
 * Paints an atlas step by step from a queue of turns, one turn a call. The index next_ splits the
 * queue: turns before it are done, those from it on are left, and reordering touches the second
 * part alone. A big sprite asked for early gets two turns, a draft and a later whole painting.
 */
#include "platform/gl/AtlasPainter.hpp"

#include <algorithm>

#include "platform/gl/Atlas.hpp"

namespace korvana {

// The queue is declared before the picture and so is built first: the sprites must be placed
// before their places can be trimmed to a height.
AtlasPainter::AtlasPainter(AssetCatalog& catalog, int size)
    : queue_([&] {
          std::vector<Turn> turns;
          for (const AtlasPlace& place : catalog.PlaceSprites(size))
              turns.push_back({place});
          return turns;
      }()),
      picture_(size, TrimPlaces(catalog, size)) {}

void AtlasPainter::PaintFirst(const std::vector<const Sprite*>& sprites) {
    const auto left = static_cast<std::ptrdiff_t>(next_);
    std::vector<Turn> first, wholeLater;
    for (const Sprite* sprite : sprites) {
        auto found = std::find_if(queue_.begin() + left, queue_.end(),
                                  [sprite](const Turn& t) { return t.place.sprite == sprite; });
        if (found == queue_.end())
            continue;
        const int pixels = sprite->width * sprite->height;
        // A sprite of 256 by 128 has 32,768 pixels and is drafted at step 2; one of 256 by 256
        // reaches 65,536 and gets step 4.
        if (pixels >= kDraftPixels) {
            first.push_back(
                {found->place, pixels >= kCoarseDraftPixels ? kCoarseDraftStep : kDraftStep});
            wholeLater.push_back(*found);
        } else {
            first.push_back(*found);
        }
        // Last, because erasing invalidates the iterator the turn was copied from.
        queue_.erase(found);
    }
    // What is not asked for keeps its order: largest first.
    first.insert(first.end(), wholeLater.begin(), wholeLater.end());
    queue_.insert(queue_.begin() + left, first.begin(), first.end());
}

PixelRect AtlasPainter::PaintNext() {
    if (Done())
        return {};
    const Turn turn = queue_[next_++];
    const AtlasPlace& place = turn.place;
    if (AssetCatalog::PaintPlaced(place, picture_, turn.draftStep) && turn.draftStep > 1) {
        // Asked for a draft, painted whole (the font's picture is copied in): it is not
        // painted again.
        const auto again =
            std::find_if(queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end(),
                         [&place](const Turn& t) { return t.place.sprite == place.sprite; });
        if (again != queue_.end())
            queue_.erase(again);
    }
    // The sprite and the rim of repeated edge pixels around it.
    const PixelRect changed{place.x - 1, place.y - 1, place.sprite->width + 2,
                            place.sprite->height + 2};
    // Limited to this rectangle: premultiplying the whole picture again would darken sprites
    // finished earlier.
    Premultiply(picture_, changed);
    return changed;
}

bool AtlasPainter::Painted(const std::vector<const Sprite*>& sprites) const {
    for (const Sprite* sprite : sprites) {
        const auto isIt = [sprite](const Turn& t) { return t.place.sprite == sprite; };
        const auto painted = queue_.begin() + static_cast<std::ptrdiff_t>(next_);
        if (std::none_of(queue_.begin(), painted, isIt) && std::any_of(painted, queue_.end(), isIt))
            return false;
    }
    return true;
}

}  // namespace korvana
