// Turns quads into draw calls. The frame's vertices go to the GPU in one upload at its end;
// a new draw call starts only where the program (glyphs have their own; plain and tiled
// sprites share one), the texture or blending changes. The blend state is the same
// premultiplied-alpha one throughout (an additive look is a colour with zero alpha), except that
// opaque quads at the bottom of the frame are drawn without it. Quads whose colour rounds to
// nothing are left out. Buffers grow to the largest frame seen and are kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/Gl.hpp"
#include "platform/gl/Quad.hpp"
#include "platform/gl/Shaders.hpp"

namespace korvana {

class Batcher {
  public:
    Batcher();
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    // False when the shaders did not build; Error() says why.
    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }

    void Begin();
    // The first `opaqueLead` quads are opaque and drawn without blending.
    void Add(const std::vector<Quad>& quads, GLuint texture, size_t opaqueLead = 0);
    void End();

  private:
    struct Vertex {
        float x, y, s, t;
        float u0, v0, du, dv;
        uint8_t r, g, b, a;
        uint8_t edge, tiled, unused0, unused1;
    };
    // A run of quads drawn by one call.
    struct Run {
        ProgramKind program;
        bool blend;
        GLuint texture;
        size_t firstQuad, quads;
    };
    void Reserve(size_t quads);
    void Emit(const Quad& q, bool blend, GLuint texture);

    std::array<SpriteProgram, kProgramKinds> programs_;  // by ProgramKind
    bool ready_ = false;
    std::string error_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t capacity_ = 0;  // quads
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace korvana
