/*
 * Opens a GLFW window with its OpenGL ES context and wraps the calls made on it. GLFW's life is
 * tied to the window's: opening starts the library, and a failed window creation or the destructor
 * shuts it down. Only one such window can therefore be open at a time.
 */
#include "platform/glfw/GameWindow.hpp"

#include "platform/glfw/Glfw.hpp"

namespace korvana {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height,
                                             bool fullscreen, Log& log) {
    if (!glfwInit()) {
        const char* why = nullptr;
        glfwGetError(&why);
        log.Write(std::string("window: no display (") + (why ? why : "GLFW did not start") + ")");
        return nullptr;
    }
    // Hints affect windows created after them, so they must be set before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef __EMSCRIPTEN__
    // The game draws flat sprites over an opaque sea: on a page its canvas needs no depth or
    // stencil buffer (the browser makes them the canvas's size, again at every resize) and no
    // see-through pixels (which the browser would blend over the page at every frame).
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
#endif
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        const char* why = nullptr;
        glfwGetError(&why);
        // The reason is logged before glfwTerminate, as GLFW owns the string. No object exists yet
        // whose destructor could end the library.
        log.Write(std::string("window: cannot open an OpenGL ES 3.0 window (") +
                  (why ? why : "unknown reason") + ")");
        glfwTerminate();
        return nullptr;
    }
    // The swap interval applies to the current context, so this must come first.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<GameWindow> result(new GameWindow(window));
    if (fullscreen)
        result->ToggleFullscreen();
    return result;
}

GameWindow::~GameWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool GameWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_);
}

void GameWindow::RequestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void GameWindow::ToggleFullscreen() {
    // GLFW names a monitor only for a fullscreen window, so no separate flag has to be kept in
    // step.
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_,
                             windowedHeight_, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Without a monitor or its video mode the window stays as it is.
    if (!mode)
        return;
    // Saved before the switch; afterwards these calls would report the fullscreen placement.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void GameWindow::FramebufferSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

Vec2 GameWindow::ToFramebuffer(double x, double y) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    FramebufferSize(width, height);
    // In a window 800 wide with 1600 pixels, x = 100 becomes 200. A window without size keeps a
    // factor of 1 rather than dividing by zero.
    float sx = windowWidth > 0 ? static_cast<float>(width) / windowWidth : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(height) / windowHeight : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void GameWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

}  // namespace korvana
