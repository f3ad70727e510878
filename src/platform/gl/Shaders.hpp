// The one shader program of the renderer (GLSL ES 3.00): premultiplied colour, sprites clamped
// or wrapped inside their atlas rectangle, and distance-field glyphs.
#pragma once

#include <string>

#include "platform/gl/Gl.hpp"

namespace korvana {

struct SpriteProgram {
    GLuint program = 0;
    GLint atlas = -1;  // sampler uniform
    // Attribute locations, fixed at link time.
    static constexpr GLuint kPosition = 0, kSt = 1, kRect = 2, kColour = 3, kParams = 4;
};

// Compiles and links; on failure returns a program of 0 and says why in `error`.
SpriteProgram BuildSpriteProgram(std::string& error);

}  // namespace korvana
