// Pictures written as PNG files (screenshots, the moments kept for sharing) come back exactly.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/gl/PngFile.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// Writes made-up pictures with WritePng, reads them back with stb_image and compares size,
// channels and every byte. Each PictureCase gives a size and a kind of content, from which Painted
// builds the same picture on every run. A separate test covers writes that must be refused.
struct PictureCase {
    const char* name;
    int width, height;
    bool noise;  // else smooth gradients, which the row filters squeeze well
};

// The noise comes from a generator with a fixed seed whose 32-bit state wraps, and takes the top
// byte. Gradients give each channel its own slope: at x = 10, y = 5 the four are 25, 30, 35 and
// 40, so swapped channels would show. Alpha varies too.
PixelImage Painted(const PictureCase& c) {
    PixelImage picture(c.width, c.height);
    uint32_t state = 12345;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            uint8_t* p = picture.At(x, y);
            for (int k = 0; k < 4; ++k) {
                state = state * 1664525u + 1013904223u;
                p[k] = c.noise ? static_cast<uint8_t>(state >> 24)
                               : static_cast<uint8_t>(x * (k + 1) + y * (3 - k));
            }
        }
    }
    return picture;
}

class PngFileTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngFileTest, ReadsBackToTheSamePixels) {
    const PixelImage picture = Painted(GetParam());
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "picture.png";
    ASSERT_TRUE(WritePng(path.string(), picture));
    int w = 0, h = 0, channels = 0;
    // The 4 asks for four channels in memory, while channels reports what the file holds; checking
    // it shows that alpha was really stored.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, picture.width);
    EXPECT_EQ(h, picture.height);
    EXPECT_EQ(channels, 4);
    // The sizes are compared first, since std::equal reads as many bytes as the original has and
    // would run past a smaller decoded picture.
    const bool same = w == picture.width && h == picture.height &&
                      std::equal(picture.rgba.begin(), picture.rgba.end(), pixels);
    stbi_image_free(pixels);
    EXPECT_TRUE(same);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFileTest,
    ::testing::Values(PictureCase{"one_pixel", 1, 1, false},
                      PictureCase{"gradients_odd_size", 37, 23, false},
                      // Far more than one output buffer: the data goes out in many chunks.
                      PictureCase{"noise_screen_sized", 640, 360, true}),
    CaseName());

// Refusal is a false return, and for the empty picture no file may be left behind.
TEST(PngFileRefusalTest, NothingIsWrittenForAnEmptyPictureOrAFolderThatIsNotThere) {
    ScratchFolder folder;
    const std::filesystem::path empty = folder.Path() / "empty.png";
    EXPECT_FALSE(WritePng(empty.string(), PixelImage()));
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_FALSE(WritePng((folder.Path() / "none" / "x.png").string(), PixelImage(2, 2)));
}

}  // namespace
}  // namespace korvana::testing
