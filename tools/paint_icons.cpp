// Paints the page's icons with the game's own painter and art: the first submarine on deep
// water, as the home screen of a phone shows the game.
//   korvana_paint_icons OUTPUT_FOLDER
// writes icon-192.png and icon-512.png (the manifest's), icon-maskable-512.png (kept inside
// the middle circle that every launcher's mask leaves whole) and apple-touch-icon.png (180,
// opaque, as iOS wants it) and favicon-32.png (the browser tab's).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "OutputFiles.hpp"
#include "assets/Art.hpp"
#include "assets/Painter.hpp"
#include "platform/Assets.hpp"

namespace {

using korvana::Color;
using korvana::PixelImage;
using korvana::Vec2;
using namespace korvana::draw;

constexpr const char* kHull = "sub0_hull";

struct Icon {
    const char* file;
    int size;
    // The submarine's width as a share of the icon's: a maskable icon keeps its picture within
    // the middle 80 % circle.
    float subWidth;
};

constexpr Icon kIcons[] = {
    {"icon-192.png", 192, 0.78f},         {"icon-512.png", 512, 0.78f},
    {"icon-maskable-512.png", 512, 0.6f}, {"apple-touch-icon.png", 180, 0.74f},
    {"favicon-32.png", 32, 0.9f},
};

// The sea behind the submarine, edge to edge and opaque: light from above fading into the deep,
// a few rising bubbles.
void PaintSea(PixelImage& image) {
    Painter p(image);
    const float s = static_cast<float>(image.width);
    p.Fill(RoundedRect({0, 0, s, s}, 0),
           RadialGradient({s * 0.5f, s * 0.18f}, {s * 0.95f, s * 0.95f},
                          {{0, Hex(0x2a8fb0)}, {0.55f, Hex(0x0f4c6e)}, {1, Hex(0x06202e)}}));
    const Color bubble = WithAlpha(Hex(0xd8f4ff), 0.8f);
    const Vec2 bubbles[] = {{0.22f, 0.24f}, {0.3f, 0.14f}, {0.76f, 0.78f}, {0.83f, 0.68f}};
    const float radii[] = {0.035f, 0.022f, 0.028f, 0.018f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{bubbles[i].x * s, bubbles[i].y * s};
        p.Fill(Circle(at, radii[i] * s).Ring(std::max(1.5f, s * 0.008f)), bubble);
    }
}

// `sprite` drawn over `image`, scaled to `width` pixels across and centred, with a bilinear
// look-up so that the enlarged edges stay smooth.
void Place(PixelImage& image, const PixelImage& sprite, float width) {
    const float scale = width / static_cast<float>(sprite.width);
    const float left = (image.width - sprite.width * scale) * 0.5f;
    const float top = (image.height - sprite.height * scale) * 0.5f;
    auto texel = [&](int x, int y, int c) -> float {
        x = std::clamp(x, 0, sprite.width - 1);
        y = std::clamp(y, 0, sprite.height - 1);
        const uint8_t* px = sprite.At(x, y);
        // Premultiplied, so that transparent neighbours do not darken an edge.
        return c == 3 ? px[3] : px[c] * (px[3] / 255.0f);
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float u = (x + 0.5f - left) / scale - 0.5f;
            const float v = (y + 0.5f - top) / scale - 0.5f;
            if (u < -1 || v < -1 || u > sprite.width || v > sprite.height)
                continue;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const float fx = u - x0, fy = v - y0;
            float rgba[4];
            for (int c = 0; c < 4; ++c) {
                const float top = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                const float bottom =
                    texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                rgba[c] = top * (1 - fy) + bottom * fy;
            }
            uint8_t* dst = image.At(x, y);
            const float cover = rgba[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>(std::lround(rgba[c] + dst[c] * (1 - cover)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvana_paint_icons OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!korvana::tools::MakeOutputFolder(folder))
        return 1;

    korvana::AssetCatalog catalog;
    korvana::RegisterArt(catalog);
    const korvana::Sprite* hull = catalog.FindSprite(kHull);
    if (!hull) {
        std::cerr << "the art has no sprite called " << kHull << "\n";
        return 1;
    }
    PixelImage submarine(hull->width, hull->height);
    hull->paint(submarine);

    for (const Icon& icon : kIcons) {
        PixelImage image(icon.size, icon.size);
        PaintSea(image);
        Place(image, submarine, icon.subWidth * icon.size);
        if (!korvana::tools::WritePng(folder / icon.file, image)) {
            std::cerr << "cannot write " << (folder / icon.file).string() << "\n";
            return 1;
        }
    }
    return 0;
}
