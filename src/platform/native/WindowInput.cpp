/*
 * Registers static functions as GLFW callbacks and finds the object again through the window's
 * user pointer, then hands each event to the scene's input, the shortcuts, the window or the
 * audio. The constructor takes the user pointer and four callback slots and the destructor clears
 * them, so a window serves one such object at a time. The window, scene, shortcuts and audio are
 * held by reference and must outlive it.
 */
#include "platform/native/WindowInput.hpp"

#include "platform/glfw/Glfw.hpp"

namespace korvana {

WindowInput::WindowInput(GameWindow& window, Scene& scene, SceneShortcuts& shortcuts,
                         AudioOutput& audio)
    : window_(window), scene_(scene), shortcuts_(shortcuts), audio_(audio) {
    GLFWwindow* handle = window.Handle();
    // Set before the callbacks, as Of dereferences the pointer without a check; the destructor
    // clears it last for the same reason.
    glfwSetWindowUserPointer(handle, this);
    glfwSetMouseButtonCallback(handle, OnMouseButton);
    glfwSetKeyCallback(handle, OnKey);
    glfwSetWindowFocusCallback(handle, OnFocus);
    glfwSetWindowIconifyCallback(handle, OnIconify);
}

WindowInput::~WindowInput() {
    GLFWwindow* handle = window_.Handle();
    glfwSetMouseButtonCallback(handle, nullptr);
    glfwSetKeyCallback(handle, nullptr);
    glfwSetWindowFocusCallback(handle, nullptr);
    glfwSetWindowIconifyCallback(handle, nullptr);
    glfwSetWindowUserPointer(handle, nullptr);
}

WindowInput& WindowInput::Of(GLFWwindow* window) {
    return *static_cast<WindowInput*>(glfwGetWindowUserPointer(window));
}

void WindowInput::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    WindowInput& self = Of(window);
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    // GLFW gives the cursor in screen coordinates, which can differ from framebuffer pixels on a
    // scaled display.
    Vec2 at = self.window_.ToFramebuffer(x, y);
    if (action == GLFW_PRESS)
        self.scene_.GetInput().PointerDown(0, at);
    else if (action == GLFW_RELEASE)
        self.scene_.GetInput().PointerUp(0, at);
}

void WindowInput::OnKey(GLFWwindow* window, int key, int, int action, int) {
    WindowInput& self = Of(window);
    // A held key gives one press and one release, so holding F11 does not flip the window back and
    // forth.
    if (action == GLFW_REPEAT)
        return;
    bool pressed = action == GLFW_PRESS;
    switch (key) {
        case GLFW_KEY_SPACE:
            self.shortcuts_.HoldInputArea(pressed);
            break;
        case GLFW_KEY_ESCAPE:
            if (pressed)
                self.shortcuts_.PressPause();
            break;
        case GLFW_KEY_F11:
            if (pressed)
                self.window_.ToggleFullscreen();
            break;
        default:
            break;
    }
}

void WindowInput::OnFocus(GLFWwindow* window, int focused) {
    WindowInput& self = Of(window);
    if (focused)
        self.shortcuts_.FocusGained();
    else
        self.shortcuts_.FocusLost();
}

void WindowInput::OnIconify(GLFWwindow* window, int iconified) {
    WindowInput& self = Of(window);
    // Restoring the window only brings the sound back; FocusGained comes from OnFocus alone.
    self.audio_.SetSuspended(iconified != 0);
    if (iconified)
        self.shortcuts_.FocusLost();
}

}  // namespace korvana
