// The desktop window: GLFW with an OpenGL ES 3.0 context made through EGL, resizable, with a
// fullscreen mode on the primary monitor and vsync.
#pragma once

#include <memory>
#include <string>

#include "platform/Log.hpp"
#include "platform/Math.hpp"

struct GLFWwindow;

namespace korvana {

class GameWindow {
  public:
    // Null (after a log line saying why) when there is no display or no suitable GL.
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height,
                                            bool fullscreen, Log& log);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    GLFWwindow* Handle() const { return window_; }
    bool ShouldClose() const;
    void RequestClose();
    void ToggleFullscreen();
    // Drawing size in pixels (larger than the window size on high-density screens).
    void FramebufferSize(int& width, int& height) const;
    // A cursor position (window coordinates, top left origin) in framebuffer pixels.
    Vec2 ToFramebuffer(double x, double y) const;
    void SwapBuffers();

  private:
    explicit GameWindow(GLFWwindow* window) : window_(window) {}

    GLFWwindow* window_;
    // Where the window was before going fullscreen, to return there.
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace korvana
