// The floor under the window's figures: a GLFW window opened as the game opens its own
// (OpenGL ES 3.0 through EGL), doing nothing but clear and swap, paced at 60 frames a second
// as the game is. scripts/measure-window.sh times its start and its frames against the game.
// With `triangle` it also draws one small flat-coloured triangle a frame, through the least
// shader there is: what the driver takes for drawing anything at all (Mesa's llvmpipe compiles
// its shaders with LLVM, and that alone is most of the game's memory above the empty window).
//   korvana_empty_window FRAMES [triangle]
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A program drawing one triangle in a corner of the screen, from a vertex array of its own.
bool StartTriangle() {
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, R"(#version 300 es
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, R"(#version 300 es
precision mediump float;
out vec4 o_colour;
void main() { o_colour = vec4(1.0, 0.8, 0.2, 1.0); }
)"));
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        return false;
    glUseProgram(program);
    const float corners[] = {-1.0f, -1.0f, -0.9f, -1.0f, -1.0f, -0.9f};
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    const bool triangle = argc > 2 && std::strcmp(argv[2], "triangle") == 0;
    if (!glfwInit()) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    GLFWwindow* window = glfwCreateWindow(1280, 720, "empty", nullptr, nullptr);
    if (!window) {
        std::fputs("cannot open a window\n", stderr);
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    if (triangle && !StartTriangle()) {
        std::fputs("cannot build the triangle's shaders\n", stderr);
        return 1;
    }
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        glfwPollEvents();
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.05f, 0.2f, 0.35f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (triangle)
            glDrawArrays(GL_TRIANGLES, 0, 3);
        glfwSwapBuffers(window);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
