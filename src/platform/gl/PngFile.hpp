// Reading the drawn frame back and writing pictures as PNG files.
#pragma once

#include <string>

#include "platform/Assets.hpp"

namespace korvana {

// The current framebuffer (the frame just drawn, before the swap), rows from the top, opaque.
PixelImage ReadFramebuffer(int width, int height);
// False (with nothing written) when the picture is empty or the file cannot be made.
bool WritePng(const std::string& path, const PixelImage& picture);
// The current framebuffer written as WritePng writes a picture, read back a band of rows at a
// time instead of as a whole picture (3.7 MB more at 1280 x 720).
bool WriteFramebufferPng(const std::string& path, int width, int height);

}  // namespace korvana
