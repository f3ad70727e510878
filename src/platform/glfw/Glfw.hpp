// GLFW for the window layer. The window code reports GLFW's errors with glfwGetError
// (GLFW 3.3); where the GLFW header is older (3.2), the host supplies that function itself.
#pragma once

#include <GLFW/glfw3.h>

#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR < 3
extern "C" int glfwGetError(const char** description);
#endif
