/*
 * Allocates four bytes per pixel, multiplying in size_t so the product cannot overflow int.
 */
#include "platform/PixelImage.hpp"

#include "platform/AppendZeros.hpp"

namespace korvana {

PixelImage::PixelImage(int w, int h) : width(w), height(h) {
    AppendZeros(rgba, static_cast<size_t>(w) * h * 4);
}

}  // namespace korvana
