// Turns quads into draw calls: one dynamic vertex buffer filled in drawing order, and a new
// draw call only where the texture changes. The blend state is the same premultiplied-alpha
// one throughout (an additive look is a colour with zero alpha), so blending never breaks a
// batch, except that opaque quads at the bottom of the frame are drawn without it. Quads
// whose colour rounds to nothing are left out. Buffers grow to the largest frame seen and are
// kept.
#pragma once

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
    bool Ready() const { return program_.program != 0; }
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
        uint8_t kind, edge, unused0, unused1;
    };
    void Reserve(size_t quads);
    void Emit(const Quad& q);
    void Flush();

    SpriteProgram program_;
    std::string error_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t capacity_ = 0;  // quads
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
};

}  // namespace korvana
