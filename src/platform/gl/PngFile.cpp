#include "platform/gl/PngFile.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/gl/Gl.hpp"

namespace korvana {

PixelImage ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    PixelImage picture(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // GL's rows start at the bottom.
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(picture.At(0, y), picture.At(0, y) + row, picture.At(0, height - 1 - y));
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

bool WritePng(const std::string& path, const PixelImage& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                          picture.width * 4) != 0;
}

}  // namespace korvana
