// Packing the catalog into one atlas: the picture must not depend on how many threads paint
// it, each sprite learns whether it is wholly opaque, and a draft is blended between the
// pixels its painter worked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/Assets.hpp"

namespace korvana {
namespace {

// Sprites of many sizes, each painted with a pattern of its own.
void AddPatterns(AssetCatalog& catalog) {
    for (int i = 0; i < 40; ++i) {
        const int w = 3 + (i * 37) % 61, h = 2 + (i * 53) % 47;
        catalog.AddSprite("s" + std::to_string(i), w, h, [i](PixelImage& p) {
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    uint8_t* px = p.At(x, y);
                    px[0] = static_cast<uint8_t>(x * 7 + i);
                    px[1] = static_cast<uint8_t>(y * 11 + i * 3);
                    px[2] = static_cast<uint8_t>(x * y + i);
                    px[3] = i % 2 ? 255 : static_cast<uint8_t>(x + y);
                }
            }
        });
    }
}

TEST(AtlasPacking, ThreadsPaintTheSamePictureAsOne) {
    AssetCatalog one, many;
    AddPatterns(one);
    AddPatterns(many);
    const PixelImage alone = one.PackAtlas(512, 1);
    const PixelImage together = many.PackAtlas(512, 8);
    EXPECT_TRUE(alone.rgba == together.rgba);
    for (size_t i = 0; i < one.Sprites().size(); ++i) {
        const Sprite& a = *one.Sprites()[i];
        const Sprite& b = *many.Sprites()[i];
        EXPECT_GT(a.u1, a.u0) << a.name << " was left out";
        EXPECT_EQ((std::array{a.u0, a.v0, a.u1, a.v1}), (std::array{b.u0, b.v0, b.u1, b.v1}))
            << a.name;
        EXPECT_EQ(a.opaque, b.opaque) << a.name;
    }
}

TEST(AtlasPacking, ASpriteIsOpaqueOnlyIfEveryPixelIs) {
    struct Case {
        const char* name;
        PaintFunction paint;
        bool opaque;
    };
    auto fill = [](uint8_t alpha, int holeX) {
        return [alpha, holeX](PixelImage& p) {
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x)
                    p.At(x, y)[3] = x == holeX && y == p.height - 1 ? 254 : alpha;
            }
        };
    };
    const Case cases[] = {
        {"every pixel opaque", fill(255, -1), true},
        {"one pixel short of opaque", fill(255, 5), false},
        {"half transparent", fill(128, -1), false},
        {"not painted", nullptr, false},
    };
    for (const Case& c : cases) {
        AssetCatalog catalog;
        const Sprite& s = catalog.AddSprite("s", 8, 4, c.paint);
        catalog.PackAtlas(64, 2);
        EXPECT_EQ(s.opaque, c.opaque) << c.name;
    }
}

// A ramp is what blending between its worked-out pixels gives back exactly, so the draft must
// be the ramp itself, except past the last worked-out column or row, which repeats that one.
TEST(AtlasPacking, ADraftIsBlendedBetweenTheWorkedOutPixels) {
    struct Case {
        int width, height, step;
    };
    const auto ramp = [](int x, int y) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                                      static_cast<uint8_t>((x + y) * 4), 255};
    };
    for (const Case c : {Case{17, 13, 4}, Case{19, 15, 4}, Case{10, 7, 2}, Case{3, 2, 4}}) {
        AssetCatalog catalog;
        Sprite& sprite = catalog.AddSprite("ramp", c.width, c.height, [&ramp](PixelImage& p) {
            for (int y = 0; y < p.height; y += p.draftStep) {
                for (int x = 0; x < p.width; x += p.draftStep) {
                    const auto colour = ramp(x, y);
                    std::copy(colour.begin(), colour.end(), p.At(x, y));
                }
            }
        });
        PixelImage atlas(c.width + 2, c.height + 2);
        EXPECT_FALSE(AssetCatalog::PaintPlaced({&sprite, 1, 1}, atlas, c.step)) << "a draft";
        const int lastX = (c.width - 1) / c.step * c.step;
        const int lastY = (c.height - 1) / c.step * c.step;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint8_t* got = atlas.At(1 + x, 1 + y);
                ASSERT_EQ((std::array{got[0], got[1], got[2], got[3]}),
                          ramp(std::min(x, lastX), std::min(y, lastY)))
                    << c.width << "x" << c.height << " step " << c.step << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace korvana
