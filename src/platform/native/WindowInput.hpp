// GLFW's events, turned into the game's: the left mouse button is pointer 0 (in framebuffer
// pixels, top left origin); the space bar, Escape and the window's focus go through the
// scene shortcuts; F11 switches fullscreen; a minimised window is silent.
#pragma once

#include "platform/AudioOutput.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/glfw/GameWindow.hpp"

namespace korvana {

class WindowInput {
  public:
    WindowInput(GameWindow& window, Scene& scene, SceneShortcuts& shortcuts, AudioOutput& audio);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

  private:
    static WindowInput& Of(GLFWwindow* window);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);

    GameWindow& window_;
    Scene& scene_;
    SceneShortcuts& shortcuts_;
    AudioOutput& audio_;
};

}  // namespace korvana
