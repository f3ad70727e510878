#include "platform/gl/Batcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvana {

namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

Batcher::Batcher() {
    program_ = BuildSpriteProgram(error_);
    if (!Ready())
        return;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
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
    attribute(SpriteProgram::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r));
    attribute(SpriteProgram::kParams, 2, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(Vertex, kind));
    glBindVertexArray(0);
    Reserve(4096);
}

Batcher::~Batcher() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_.program);
}

void Batcher::Reserve(size_t quads) {
    if (quads <= capacity_)
        return;
    size_t capacity = capacity_ ? capacity_ : 1;
    while (capacity < quads)
        capacity *= 2;
    capacity_ = capacity;
    vertices_.reserve(capacity * 4);
    std::vector<GLuint> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        GLuint v = static_cast<GLuint>(q * 4);
        GLuint* i = &indices[q * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v + 2;
        i[4] = v + 3;
        i[5] = v;
    }
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Batcher::Begin() {
    vertices_.clear();
    texture_ = 0;
    if (!Ready())
        return;
    glUseProgram(program_.program);
    glUniform1i(program_.atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Batcher::Add(const std::vector<Quad>& quads, GLuint texture, size_t opaqueLead) {
    if (!Ready() || quads.empty())
        return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    Reserve(vertices_.size() / 4 + quads.size());
    opaqueLead = std::min(opaqueLead, quads.size());
    if (opaqueLead > 0) {
        // Blending an opaque quad gives its own colour: the same picture without the cost.
        Flush();
        glDisable(GL_BLEND);
        for (size_t i = 0; i < opaqueLead; ++i)
            Emit(quads[i]);
        Flush();
        glEnable(GL_BLEND);
    }
    for (size_t i = opaqueLead; i < quads.size(); ++i)
        Emit(quads[i]);
}

void Batcher::Emit(const Quad& q) {
    const Color& c = q.colour;
    float a = Clamp01(c.a);
    uint8_t alpha = Byte(a);
    // Colour and alpha both round to nothing (colours are premultiplied): nothing to draw.
    if (alpha == 0)
        return;
    uint8_t r = Byte(c.r * a), g = Byte(c.g * a), b = Byte(c.b * a);
    uint8_t kind = static_cast<uint8_t>(q.kind);
    uint8_t edge = Byte(q.edge);
    for (const QuadCorner& corner : q.corners) {
        vertices_.push_back({corner.position.x, corner.position.y, corner.st.x, corner.st.y,
                             q.rect[0], q.rect[1], q.rect[2], q.rect[3], r, g, b, alpha, kind, edge,
                             0, 0});
    }
}

void Batcher::Flush() {
    if (vertices_.empty())
        return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store on every flush, so the driver never waits for the draw that read the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    vertices_.clear();
}

void Batcher::End() {
    if (Ready())
        Flush();
}

}  // namespace korvana
