// The renderer's shader programs (GLSL ES 3.00), one per kind of quad: sprites clamped inside
// their atlas rectangle, tiled sprites wrapped inside it, and distance-field glyphs. All three
// draw premultiplied colour from the same vertices; a program of its own per kind keeps the
// other kinds' work out of every pixel (a software rasteriser runs both sides of a branch).
#pragma once

#include <string>

#include "platform/gl/Gl.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

struct SpriteProgram {
    GLuint program = 0;
    GLint atlas = -1;  // sampler uniform
    // Attribute locations, fixed at link time.
    static constexpr GLuint kPosition = 0, kSt = 1, kRect = 2, kColour = 3, kEdge = 4;
};

// Compiles and links the program for one kind of quad; on failure returns a program of 0 and
// says why in `error`.
SpriteProgram BuildSpriteProgram(QuadKind kind, std::string& error);

}  // namespace korvana
