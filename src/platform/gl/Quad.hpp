// What the draw-list builder hands the batcher: textured quads in clip space. Every quad
// samples a rectangle of the one atlas; `st` runs 0..1 across that rectangle (beyond 1 for a
// tiled sprite, which the fragment shader wraps with fract() inside the rectangle).
#pragma once

#include <array>

#include "platform/Math.hpp"

namespace korvana {

enum class QuadKind : unsigned char {
    Sprite,  // the texel times the colour; st clamped to the rectangle
    Tiled,   // as Sprite, st wrapped inside the rectangle
    Glyph,   // the distance in alpha thresholded at `edge`, in the colour
};

struct QuadCorner {
    Vec2 position;  // clip space, -1..1
    Vec2 st;
};

struct Quad {
    // Bottom left, bottom right, top right, top left.
    std::array<QuadCorner, 4> corners;
    std::array<float, 4> rect;  // atlas u0, v0, width, height
    Color colour;               // straight alpha; the batcher premultiplies
    QuadKind kind = QuadKind::Sprite;
    float edge = 0.5f;    // glyphs: the distance value drawn as the outline of the shape
    bool opaque = false;  // covers what is under it wholly: an opaque sprite in an opaque colour
};

// World or canvas units to clip space: clip = p * scale + offset.
struct ClipMapping {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 operator()(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

}  // namespace korvana
