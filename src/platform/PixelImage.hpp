// An RGBA8 picture: what a paint function draws into, what the atlas is made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvana {

// An RGBA8 picture, rows from the top. Paint functions draw into one of these.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // A quick draft: a painter works out only the top left pixel of each block of `draftStep`
    // pixels across and down; whoever asked for the draft fills in the rest. A painter that
    // has no quicker way (a picture copied in) sets it back to 1 and paints the whole.
    int draftStep = 1;

    PixelImage() = default;
    // Fully transparent.
    PixelImage(int w, int h);
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace korvana
