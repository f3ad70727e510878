// The painted atlas kept on disk: read back as written, and refused whole (changing nothing)
// when it is missing, damaged, or from another build or another set of sprites.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/gl/AtlasCache.hpp"
#include "platform/store/ScratchFolder.hpp"

namespace korvana {
namespace {

class AtlasCacheTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    // Called for the catalog that is saved and again for each one that reads, so both describe the
    // same sprites. A different secondWidth makes the reader's set differ from the one in the
    // file.
    static void AddSprites(AssetCatalog& catalog, int secondWidth = 10) {
        // The bytes vary from pixel to pixel, so shifted or swapped data would show, and the alpha
        // is not full everywhere. Sprite "b" is 255 throughout and so counts as opaque.
        catalog.AddSprite("a", 8, 6, [](PixelImage& p) {
            for (size_t i = 0; i < p.rgba.size(); ++i)
                p.rgba[i] = static_cast<uint8_t>(i * 13 + 1);
        });
        catalog.AddSprite("b", secondWidth, 4, [](PixelImage& p) {
            for (size_t i = 0; i < p.rgba.size(); ++i)
                p.rgba[i] = 255;
        });
    }

    void SetUp() override {
        AddSprites(painted_);
        // Packing gives the sprites in painted_ their places as well as returning the picture, so
        // it must come before the save, which stores both.
        picture_ = painted_.PackAtlas(kSize);
        ASSERT_TRUE(SaveAtlasCache(File(), "build 1", painted_, picture_));
    }

    std::filesystem::path File() const { return folder_.Path() / "cache" / "atlas.bin"; }
    std::string Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& bytes) const {
        // Truncation matters when the new content is shorter, as in the cut and empty cases;
        // otherwise the old tail would remain.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    testing::ScratchFolder folder_;
    AssetCatalog painted_;
    PixelImage picture_;
};

TEST_F(AtlasCacheTest, ReadsBackThePictureAndEverySpritesPlace) {
    // This catalog has the same sprites but is never packed, so matching places can only have come
    // from the file.
    AssetCatalog fresh;
    AddSprites(fresh);
    PixelImage loaded;
    ASSERT_EQ(LoadAtlasCache(File(), "build 1", fresh, kSize, loaded), AtlasCacheRead::Loaded);
    EXPECT_EQ(loaded.width, kSize);
    EXPECT_TRUE(loaded.rgba == picture_.rgba);
    for (size_t i = 0; i < fresh.Sprites().size(); ++i) {
        const Sprite& want = *painted_.Sprites()[i];
        const Sprite& got = *fresh.Sprites()[i];
        EXPECT_EQ((std::array{got.u0, got.v0, got.u1, got.v1}),
                  (std::array{want.u0, want.v0, want.u1, want.v1}))
            << want.name;
        EXPECT_EQ(got.opaque, want.opaque) << want.name;
    }
    // Comparing the two catalogs would also pass if both said false; this pins the flag to true
    // for the sprite painted with full alpha.
    EXPECT_TRUE(fresh.Sprites()[1]->opaque);
}

TEST_F(AtlasCacheTest, RefusesWhatItCannotTrustAndChangesNothing) {
    const std::string written = Bytes();
    struct Case {
        const char* name;
        std::function<void()> change;  // to the file
        std::string key;
        int secondWidth;  // of the catalog reading it
        AtlasCacheRead expected;
    };
    const Case cases[] = {
        {"another build", [] {}, "build 2", 10, AtlasCacheRead::OtherBuild},
        {"a sprite of another size", [] {}, "build 1", 11, AtlasCacheRead::OtherBuild},
        {"a flipped pixel",
         [&] {
             std::string b = written;
             // Flips a single bit near the end. The length and the key stay valid, so only a check
             // of the content itself can notice it.
             b[b.size() - 20] ^= 1;
             Write(b);
         },
         "build 1", 10, AtlasCacheRead::Damaged},
        {"cut short", [&] { Write(written.substr(0, written.size() / 2)); }, "build 1", 10,
         AtlasCacheRead::Damaged},
        {"empty", [&] { Write(""); }, "build 1", 10, AtlasCacheRead::Damaged},
        {"gone", [&] { std::filesystem::remove(File()); }, "build 1", 10, AtlasCacheRead::Missing},
    };
    for (const Case& c : cases) {
        // Restores the good file before each case, so that the damage of one case does not carry
        // over into the next.
        Write(written);
        c.change();
        AssetCatalog fresh;
        AddSprites(fresh, c.secondWidth);
        // A 2 x 2 picture is unlike the 64-wide atlas, so a width still at 2 afterwards shows that
        // a refused load did not replace it.
        PixelImage untouched(2, 2);
        EXPECT_EQ(LoadAtlasCache(File(), c.key, fresh, kSize, untouched), c.expected) << c.name;
        EXPECT_EQ(untouched.width, 2) << c.name;
        // An unpacked sprite ends at u = 1, while the 8-pixel sprite placed in the 64-wide atlas
        // spans only an eighth of it. A changed value would mean that places were applied before
        // the file was accepted.
        EXPECT_EQ(fresh.Sprites()[0]->u1, 1.0f) << c.name << ": a sprite's place changed";
    }
}

}  // namespace
}  // namespace korvana
