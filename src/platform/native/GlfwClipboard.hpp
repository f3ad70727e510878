// The system clipboard, through GLFW.
#pragma once

#include "platform/glfw/Glfw.hpp"

#include "platform/standins/Clipboard.hpp"

namespace korvana {

// GLFW copies the string before returning, so `text` may go afterwards. The window is not owned
// and must outlive this object.
class GlfwClipboard : public Clipboard {
  public:
    explicit GlfwClipboard(GLFWwindow* window) : window_(window) {}
    void SetText(const std::string& text) override {
        glfwSetClipboardString(window_, text.c_str());
    }

  private:
    GLFWwindow* window_;
};

}  // namespace korvana
