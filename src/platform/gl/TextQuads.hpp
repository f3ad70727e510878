// Lays text out in the baked font and appends one quad per visible glyph (two with an
// outline: the outlines of the whole text first, so that no outline covers a neighbour's fill).
#pragma once

#include <string_view>
#include <vector>

#include "platform/Ui.hpp"
#include "platform/gl/Font.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

struct TextRun {
    std::string_view text;
    float size = 32;  // em size in the units of `box`
    TextAlign align = TextAlign::Center;
    // The text is centred vertically in the box and aligned across it. Lines longer than a box
    // of positive width break at spaces; a box of no width is a point to align to.
    Rect box;
    Color colour;
    Color outline{0, 0, 0, 0};  // drawn when opaque enough to see
};

void AppendText(std::vector<Quad>& out, const Font& font, const TextRun& run,
                const ClipMapping& toClip);

// The rectangle the laid-out lines of `run` cover, in the units of its box: across, from the
// leftmost line's start to the rightmost line's end; up, from the last line's descent to the
// first line's ascent. What a check of the layout compares with panels and other texts.
Rect TextExtent(const Font& font, const TextRun& run);

// The outline's thickness in ems.
constexpr float kTextOutlineEms = 0.06f;

}  // namespace korvana
