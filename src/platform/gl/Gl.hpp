// OpenGL ES 3.0 on the desktop (Mesa, through EGL) and WebGL 2 under Emscripten share this
// header; the renderer uses nothing beyond ES 3.0.
#pragma once

#include <GLES3/gl3.h>
