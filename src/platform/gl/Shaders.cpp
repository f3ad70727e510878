#include "platform/gl/Shaders.hpp"

#include <vector>

namespace korvana {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_st;
layout(location = 2) in vec4 a_rect;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec2 a_params;
out vec2 v_st;
out vec4 v_rect;
out vec4 v_colour;
out vec2 v_params;
void main() {
    v_st = a_st;
    v_rect = a_rect;
    v_colour = a_colour;
    v_params = a_params;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// params.x: 0 sprite, 1 tiled sprite, 2 glyph; params.y: a glyph's edge, 0..255.
// highp: atlas coordinates need more than mediump's ten bits on phones.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_atlas;
in vec2 v_st;
in vec4 v_rect;
in vec4 v_colour;
in vec2 v_params;
out vec4 o_colour;
void main() {
    vec2 st = v_params.x > 0.5 && v_params.x < 1.5 ? fract(v_st) : clamp(v_st, 0.0, 1.0);
    // Half a texel in from the rectangle's edge, so that filtering never reaches a neighbour
    // (the packer's one-pixel gutters may belong to the sprite next door).
    vec2 inset = 0.5 / vec2(textureSize(u_atlas, 0));
    vec2 uv = clamp(v_rect.xy + st * v_rect.zw, v_rect.xy + inset, v_rect.xy + v_rect.zw - inset);
    vec4 texel = texture(u_atlas, uv);
    if (v_params.x > 1.5) {
        float edge = v_params.y / 255.0;
        float soft = max(fwidth(texel.a) * 0.75, 1.0 / 255.0);
        o_colour = v_colour * smoothstep(edge - soft, edge + soft, texel.a);
    } else {
        o_colour = texel * v_colour;
    }
}
)";

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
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

}  // namespace

SpriteProgram BuildSpriteProgram(std::string& error) {
    SpriteProgram result;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) {
        glDeleteShader(vs);
        return result;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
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

}  // namespace korvana
