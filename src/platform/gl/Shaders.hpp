// The renderer's shader programs (GLSL ES 3.00): one for sprites, clamped inside their atlas
// rectangle or, tiled, wrapped inside it (a flag on each quad's corners picks which, so that a
// frame's sprites of both kinds draw in one call), and one for distance-field glyphs. Both draw
// premultiplied colour from the same vertices and share the vertex shader. Glyphs keep a
// program of their own: a software rasteriser runs both sides of a branch, and their edge
// work would fall on every sprite's pixel. Each program is a shader compiled for every blend
// state it is drawn with (Mesa's llvmpipe): the fewer programs, the less start-up and memory.
#pragma once

#include <array>
#include <string>

#include "platform/gl/Gl.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

struct SpriteProgram {
    GLuint program = 0;
    GLint atlas = -1;  // sampler uniform
    // Attribute locations, fixed at link time. kEdge carries the glyph's edge and the tiled flag.
    static constexpr GLuint kPosition = 0, kSt = 1, kRect = 2, kColour = 3, kEdge = 4;
};

enum class ProgramKind : unsigned char { Sprite, Glyph };
constexpr size_t kProgramKinds = 2;

constexpr ProgramKind ProgramFor(QuadKind kind) {
    return kind == QuadKind::Glyph ? ProgramKind::Glyph : ProgramKind::Sprite;
}

// Compiles and links both programs, indexed by ProgramKind; on failure the one that failed and
// those after it are 0, and `error` says why.
std::array<SpriteProgram, kProgramKinds> BuildSpritePrograms(std::string& error);

}  // namespace korvana
