// The interface font, baked at build time by tools/bake_font.cpp from a TrueType file into a
// small signed-distance picture (PNG) and a glyph table, and compiled into the program, so the
// game needs no font file at run time and the web build uses the very same data.
//
// Distances: each pixel's alpha is `onEdge` on the glyph's outline, rising inside and falling
// outside by `pixelDistScale` per pixel; the renderer thresholds it, so text stays sharp at
// any size and an outline is the same glyph thresholded lower.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvana {

struct BakedGlyph {
    uint32_t codepoint;
    uint16_t x, y, width, height;  // rectangle in the picture, pixels
    float xOffset, yOffset;        // from the pen position on the baseline to the top left
    float advance;                 // pen movement, pixels at emSize
};

struct BakedFont {
    const unsigned char* png;
    size_t pngSize;
    int width, height;               // picture size in pixels
    float emSize;                    // pixels per em the glyphs were baked at
    float ascent, descent, lineGap;  // pixels at emSize; descent is negative
    int onEdge;
    float pixelDistScale;
    const BakedGlyph* glyphs;
    size_t glyphCount;
};

// Defined by the generated source in the build tree.
const BakedFont& TheBakedFont();

}  // namespace korvana
