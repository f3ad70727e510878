/*
 * Collects a frame's quads as vertices and runs, then uploads the vertices once and issues one
 * draw call for each run. A frame goes through Begin, then Add for each list of quads, then End;
 * quads are drawn in the order they were added. The index buffer holds a fixed pattern for
 * four-cornered quads, so it is rewritten when the capacity grows and not for each frame.
 */
#include "platform/gl/Batcher.hpp"

#include <algorithm>
#include <cstddef>

namespace korvana {

namespace {

// 0..1 to 0..255, rounding halves up as std::lround does, without its library call: the
// difference from the whole part is exact for these magnitudes. Not a number is nothing.
uint8_t Byte(float v) {
    float scaled = Clamp01(v) * 255.0f;
    // Written as a negation because not a number fails every comparison; converting it to an
    // integer would be undefined. For 0.5 the scaled value is 127.5, which gives 128.
    if (!(scaled > 0))
        return 0;
    int whole = static_cast<int>(scaled);
    return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f));
}

}  // namespace

Batcher::Batcher() : programs_(BuildSpritePrograms(error_)) {
    for (const SpriteProgram& program : programs_) {
        // Leaves ready_ false and the buffers uncreated; Add and End then return at once.
        if (program.program == 0)
            return;
        glUseProgram(program.program);
        // A uniform is set on the program in use, hence the call before it. Unit 0 is the one End
        // binds its textures to.
        glUniform1i(program.atlas, 0);
    }
    ready_ = true;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Bound before the rest, as the vertex array records the index buffer and the attribute layout
    // set while it is bound.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto attribute = [](GLuint location, GLint count, GLenum type, GLboolean normalised,
                        size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, normalised, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(SpriteProgram::kPosition, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
    attribute(SpriteProgram::kSt, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, s));
    attribute(SpriteProgram::kRect, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, u0));
    // Normalised, so the shader sees 0 to 1, while the edge and tiled bytes below arrive as plain
    // 0 to 255.
    attribute(SpriteProgram::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r));
    attribute(SpriteProgram::kEdge, 2, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(Vertex, edge));
    glBindVertexArray(0);
    Reserve(4096);
    runs_.reserve(256);
}

// Needs the GL context still current. Names left at 0 after a failed start are ignored by these
// calls.
Batcher::~Batcher() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    for (const SpriteProgram& program : programs_)
        glDeleteProgram(program.program);
}

void Batcher::Reserve(size_t quads) {
    if (quads <= capacity_)
        return;
    // Doubles so that growth is rare: from 4096, a request for 5000 quads gives 8192, with 49,152
    // indices.
    size_t capacity = capacity_ ? capacity_ : 1;
    while (capacity < quads)
        capacity *= 2;
    capacity_ = capacity;
    vertices_.reserve(capacity * 4);
    std::vector<GLuint> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        // Two triangles share the corners 0 and 2: quad 2 owns vertices 8 to 11 and gets the
        // indices 8, 9, 10, 10, 11, 8.
        GLuint v = static_cast<GLuint>(q * 4);
        GLuint* i = &indices[q * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v + 2;
        i[4] = v + 3;
        i[5] = v;
    }
    // The index buffer's binding belongs to the vertex array, so binding that is enough to reach
    // it.
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Batcher::Begin() {
    vertices_.clear();
    runs_.clear();
}

void Batcher::Add(const std::vector<Quad>& quads, GLuint texture, size_t opaqueLead) {
    if (!Ready())
        return;
    // An upper bound, as Emit may leave quads out. Without it a draw could reach past the end of
    // the index buffer.
    Reserve(vertices_.size() / 4 + quads.size());
    // Blending an opaque quad gives its own colour: the same picture without the cost.
    opaqueLead = std::min(opaqueLead, quads.size());
    for (size_t i = 0; i < quads.size(); ++i)
        Emit(quads[i], i >= opaqueLead, texture);
}

void Batcher::Emit(const Quad& q, bool blend, GLuint texture) {
    const Color& c = q.colour;
    float a = Clamp01(c.a);
    uint8_t alpha = Byte(a);
    // Colour and alpha both round to nothing (colours are premultiplied): nothing to draw.
    if (alpha == 0)
        return;
    const ProgramKind program = ProgramFor(q.kind);
    // Compared with the last run alone: joining an earlier one would change which quad lies on
    // top. Textures A, B, A therefore make three runs.
    if (runs_.empty() || runs_.back().program != program || runs_.back().blend != blend ||
        runs_.back().texture != texture)
        runs_.push_back({program, blend, texture, vertices_.size() / 4, 0});
    ++runs_.back().quads;
    // Full red at half alpha is stored as 128 in both red and alpha.
    uint8_t r = Byte(c.r * a), g = Byte(c.g * a), b = Byte(c.b * a);
    uint8_t edge = Byte(q.edge);
    uint8_t tiled = q.kind == QuadKind::Tiled ? 1 : 0;
    // The corners must go round the quad's outline, to suit the index pattern, and four are
    // counted on wherever vertices are divided into quads.
    for (const QuadCorner& corner : q.corners) {
        vertices_.push_back({corner.position.x, corner.position.y, corner.st.x, corner.st.y,
                             q.rect[0], q.rect[1], q.rect[2], q.rect[3], r, g, b, alpha, edge,
                             tiled, 0, 0});
    }
}

void Batcher::End() {
    if (!Ready() || vertices_.empty())
        return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each frame, so the driver never waits for the draws that read the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // The source factor is one because the colours have already been multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Run* last = nullptr;
    for (const Run& run : runs_) {
        // The first run sets program, blending and texture whatever was left in GL before; later
        // runs set what differs.
        if (!last || run.program != last->program)
            glUseProgram(programs_[static_cast<size_t>(run.program)].program);
        if (!last || run.blend != last->blend)
            run.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        if (!last || run.texture != last->texture)
            glBindTexture(GL_TEXTURE_2D, run.texture);
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // begins at index 60, byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(GLuint)));
        last = &run;
    }
    glBindVertexArray(0);
}

}  // namespace korvana
