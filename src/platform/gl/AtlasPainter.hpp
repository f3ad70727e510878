// The atlas painted a sprite at a time, for a host that keeps drawing frames meanwhile (the
// page: a browser tab cannot paint on other threads). Every sprite is placed at once, so each
// already has its texture rectangle and the picture its trimmed height; the sprites asked for
// first (what the first screen shows) are painted first, then the rest, largest first. The
// big ones among those asked for first come as a quick draft at first (one pixel worked out in
// every two by two, or four by four for the biggest, the rest blended between them), painted
// whole once every other one asked for is; one whose painter cannot draft (the font's picture,
// copied in) comes whole at once. Each painted sprite is premultiplied in place, ready to go
// into the texture on its own.
#pragma once

#include <vector>

#include "platform/Assets.hpp"

namespace korvana {

// A rectangle of atlas pixels, top left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasPainter {
  public:
    // A sprite of at least this many pixels asked for first is drafted first, one pixel in
    // kDraftStep by kDraftStep worked out; from kCoarseDraftPixels on (the backgrounds, which
    // take most of the first screen's painting) one in kCoarseDraftStep by kCoarseDraftStep.
    static constexpr int kDraftPixels = 32 * 1024;
    static constexpr int kDraftStep = 2;
    static constexpr int kCoarseDraftPixels = 64 * 1024;
    static constexpr int kCoarseDraftStep = 4;

    // Places the catalog's sprites on an empty atlas `size` wide; paints nothing yet.
    AtlasPainter(AssetCatalog& catalog, int size);

    // Moves these sprites to the head of what is left to paint, in the order given, the big
    // ones as drafts, followed by their whole paintings.
    void PaintFirst(const std::vector<const Sprite*>& sprites);
    // Paints the next sprite or draft; returns the pixels it changed (its place and its rim),
    // or an empty rectangle once everything is painted.
    PixelRect PaintNext();
    bool Done() const { return next_ == queue_.size(); }
    // True once every sprite of `sprites` is painted, at least as a draft (a sprite with no
    // place counts as done).
    bool Painted(const std::vector<const Sprite*>& sprites) const;

    // The atlas so far, premultiplied; the whole of it once Done.
    PixelImage& Picture() { return picture_; }

  private:
    struct Turn {
        AtlasPlace place;
        int draftStep = 1;
    };
    std::vector<Turn> queue_;
    PixelImage picture_;
    size_t next_ = 0;
};

}  // namespace korvana
