// Reading the drawn frame back and writing pictures as PNG files.
#pragma once

#include <string>

#include "platform/Assets.hpp"

namespace korvana {

// The current framebuffer (the frame just drawn, before the swap), rows from the top, opaque.
PixelImage ReadFramebuffer(int width, int height);
// False (with nothing written) when the picture is empty or the file cannot be made.
bool WritePng(const std::string& path, const PixelImage& picture);

}  // namespace korvana
