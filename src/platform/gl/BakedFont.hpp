// The interface font, baked at build time by tools/bake_font.cpp from a TrueType file into a
// small signed-distance picture and a glyph table, and compiled into the program, so the game
// needs no font file at run time and the web build uses the very same data.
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

// Every byte of the rows is stored with its top bit flipped: the web build's packer cuts its
// data wherever zeros run, and the filtered rows are mostly zeros, whose cuts cost the
// compressed download 9 KB; runs of 128 it leaves whole.
constexpr unsigned char kRowByteFlip = 0x80;

struct BakedFont {
    // The picture's rows as PNG filters them (a filter byte, 0 to 4, then one byte per pixel):
    // no smaller in the program than raw, but as small as a PNG once the download is compressed.
    const unsigned char* rows;
    size_t rowsSize;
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
