// The renderer's atlas keeps only the rows its sprites fill, and each sprite is sampled at the
// very texels it would be in the whole square; a start that finds it cached gets it the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/Log.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/store/ScratchFolder.hpp"

namespace korvana {
namespace {

constexpr int kSize = 1024;

// A few opaque sprites (premultiplying leaves them as painted), each a pattern of its own.
void AddSprites(AssetCatalog& catalog, int& paints) {
    for (int i = 0; i < 6; ++i) {
        catalog.AddSprite("s" + std::to_string(i), 40 + i * 23, 30 + i * 17,
                          [i, &paints](PixelImage& p) {
                              ++paints;
                              for (int y = 0; y < p.height; ++y) {
                                  for (int x = 0; x < p.width; ++x) {
                                      uint8_t* px = p.At(x, y);
                                      px[0] = static_cast<uint8_t>(x * 5 + i);
                                      px[1] = static_cast<uint8_t>(y * 3 + i * 40);
                                      px[2] = static_cast<uint8_t>(x ^ y);
                                      px[3] = 255;
                                  }
                              }
                          });
    }
}

bool SameRows(const PixelImage& a, int ax, int ay, const PixelImage& b, int bx, int by, int w,
              int h) {
    for (int row = 0; row < h; ++row) {
        if (std::memcmp(a.At(ax, ay + row), b.At(bx, by + row), static_cast<size_t>(w) * 4) != 0)
            return false;
    }
    return true;
}

TEST(PackedAtlas, KeepsThePackedRowsAndSamplesEverySpriteWhereTheWholeSquareWould) {
    RecordingLog log;
    int paints = 0;
    AssetCatalog catalog, whole;
    AddSprites(catalog, paints);
    AddSprites(whole, paints);
    Font font(TheBakedFont()), wholeFont(TheBakedFont());
    const PackedAtlas atlas = PackAtlas(catalog, font, log, kSize);
    // The same sprites packed by the catalog alone: the full square, nothing trimmed.
    whole.AddSprite(kWhiteSpriteName, 4, 4, nullptr);
    wholeFont.AddSpriteTo(whole);
    const PixelImage square = whole.PackAtlas(kSize);

    const PixelImage& picture = atlas.picture;
    EXPECT_EQ(picture.width, kSize);
    ASSERT_LT(picture.height, kSize) << "the sprites fill a fraction of the square";
    EXPECT_EQ(picture.height & (picture.height - 1), 0) << "a power of two";
    float lowest = 0;
    for (size_t i = 0; i < catalog.Sprites().size(); ++i) {
        const Sprite& s = *catalog.Sprites()[i];
        const Sprite& w = *whole.Sprites()[i];
        ASSERT_GT(s.u1, s.u0) << s.name;
        // Texel rows as the sampler finds them: v times the texture's height.
        EXPECT_EQ(s.v0 * picture.height, w.v0 * kSize) << s.name;
        EXPECT_EQ(s.v1 * picture.height, w.v1 * kSize) << s.name;
        EXPECT_EQ((std::array{s.u0, s.u1}), (std::array{w.u0, w.u1})) << s.name;
        lowest = std::max(lowest, s.v1);
        if (s.name.rfind("s", 0) == 0) {
            const int x = static_cast<int>(s.u0 * kSize), y = static_cast<int>(w.v0 * kSize);
            const int ty = static_cast<int>(s.v0 * picture.height);
            EXPECT_TRUE(SameRows(picture, x, ty, square, x, y, s.width, s.height)) << s.name;
        }
    }
    EXPECT_GT(lowest * picture.height + 1, picture.height / 2.0f)
        << "no smaller power of two would hold the sprites and their rims";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PackedAtlas, ACachedStartGetsTheSamePictureAndPlacesWithoutPainting) {
    testing::ScratchFolder folder;
    RecordingLog log;
    AtlasPainting painting;
    painting.cacheFile = folder.Path() / "atlas.bin";
    painting.buildKey = "build 1";
    int paints = 0;
    AssetCatalog first, second;
    AddSprites(first, paints);
    AddSprites(second, paints);
    Font firstFont(TheBakedFont()), secondFont(TheBakedFont());
    const PackedAtlas painted = PackAtlas(first, firstFont, log, kSize, painting);
    const int paintedOnce = paints;
    const PackedAtlas cached = PackAtlas(second, secondFont, log, kSize, painting);
    EXPECT_EQ(paints, paintedOnce) << "read from the cache, not painted";
    EXPECT_EQ(cached.picture.width, painted.picture.width);
    EXPECT_EQ(cached.picture.height, painted.picture.height);
    EXPECT_TRUE(cached.picture.rgba == painted.picture.rgba);
    for (size_t i = 0; i < first.Sprites().size(); ++i) {
        const Sprite& a = *first.Sprites()[i];
        const Sprite& b = *second.Sprites()[i];
        EXPECT_EQ((std::array{a.u0, a.v0, a.u1, a.v1}), (std::array{b.u0, b.v0, b.u1, b.v1}))
            << a.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace korvana
