#include "platform/gl/Shaders.hpp"

#include <vector>

namespace korvana {

namespace {

constexpr const char* kVersion = "#version 300 es\n";

// The rectangle, colour, edge and tiled flag (v_edge's x and y) are the same at all four
// corners of a quad: flat, so that no pixel interpolates them.
constexpr const char* kVertexShader = R"(
uniform sampler2D u_atlas;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_st;
layout(location = 2) in vec4 a_rect;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec2 a_edge;
out vec2 v_st;
flat out vec4 v_rect;
flat out vec4 v_bounds;
flat out vec4 v_colour;
flat out vec2 v_edge;
void main() {
    v_st = a_st;
    v_rect = a_rect;
    // Half a texel in from the rectangle's edge, so that filtering never reaches a neighbour
    // (the packer's one-pixel gutters may belong to the sprite next door).
    vec2 inset = 0.5 / vec2(textureSize(u_atlas, 0));
    v_bounds = vec4(a_rect.xy + inset, a_rect.xy + a_rect.zw - inset);
    v_colour = a_colour;
    v_edge = a_edge;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// A tiled sprite (flag 1) wraps st inside its rectangle: st - floor(st), fract's own sum.
// Everything else (flag 0) takes st as it comes: past the rectangle's edge the clamp to its
// bounds puts it where clamping st would have. A sprite's texel is times the colour; GLYPH
// thresholds the distance in alpha at the edge (0..255).
// highp: atlas coordinates need more than mediump's ten bits on phones.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D u_atlas;
in vec2 v_st;
flat in vec4 v_rect;
flat in vec4 v_bounds;
flat in vec4 v_colour;
flat in vec2 v_edge;
out vec4 o_colour;
void main() {
    vec2 st = v_st - floor(v_st) * v_edge.y;
    vec4 texel = texture(u_atlas, clamp(v_rect.xy + st * v_rect.zw, v_bounds.xy, v_bounds.zw));
#ifdef GLYPH
    float edge = v_edge.x / 255.0;
    float soft = max(fwidth(texel.a) * 0.75, 1.0 / 255.0);
    o_colour = v_colour * smoothstep(edge - soft, edge + soft, texel.a);
#else
    o_colour = texel * v_colour;
#endif
}
)";

const char* KindDefine(ProgramKind kind) {
    return kind == ProgramKind::Glyph ? "#define GLYPH\n" : "";
}

GLuint Compile(GLenum type, const char* define, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {kVersion, define, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

SpriteProgram Link(GLuint vs, ProgramKind kind, std::string& error) {
    SpriteProgram result;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, KindDefine(kind), kFragmentShader, error);
    if (!fs)
        return result;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program);
        return result;
    }
    result.program = program;
    result.atlas = glGetUniformLocation(program, "u_atlas");
    return result;
}

}  // namespace

std::array<SpriteProgram, kProgramKinds> BuildSpritePrograms(std::string& error) {
    std::array<SpriteProgram, kProgramKinds> programs;
    GLuint vs = Compile(GL_VERTEX_SHADER, "", kVertexShader, error);
    if (!vs)
        return programs;
    for (ProgramKind kind : {ProgramKind::Sprite, ProgramKind::Glyph}) {
        SpriteProgram& program = programs[static_cast<size_t>(kind)];
        program = Link(vs, kind, error);
        if (program.program == 0)
            break;
    }
    glDeleteShader(vs);
    return programs;
}

}  // namespace korvana
