// Emscripten 3.1.6 ships the GLFW 3.2 header, and the window code reports GLFW's errors with
// glfwGetError (GLFW 3.3); glfw_additions.js supplies it. The web build includes this header
// ahead of the window's source.
#pragma once

#include <GLFW/glfw3.h>

#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR < 3
extern "C" int glfwGetError(const char** description);
#endif
