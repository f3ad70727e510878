// The renderer's atlas keeps only the rows its sprites fill, and each sprite is sampled at the
// very texels it would be in the whole square; a start that finds it cached gets it the same.
// Painted a sprite at a time (as the page paints it between frames) it ends the same whatever
// goes first, the sprites asked for first are painted before the rest, and the page's store of
// bytes gives it back on a later visit unless they are damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/store/ScratchFolder.hpp"

namespace korvana {
namespace {

// Packs a small set of test sprites and the font into an atlas by different routes and checks that
// the pixels and the sprites' places agree. The routes are painting at once, reading a cache file,
// painting in turns through the atlas's painter, and starting from bytes a page kept. AddSprites
// fills the catalogs in one fixed order, so sprites are paired by index between catalogs, and its
// counter tells painting from reading back. In turns, PackAtlas settles the places, PaintFirst may
// change the order, PaintNext does the work, and keepWhenPainted takes the finished picture.
constexpr int kSize = 1024;

// A few opaque sprites (premultiplying leaves them as painted), each a pattern of its own.
void AddSprites(AssetCatalog& catalog, int& paints) {
    // Sizes grow with the index, from 40x30 for s0 to 155x115 for s5, so the order in the catalog
    // is also smallest to largest. Tests that speak of the small or the big ones by index rely on
    // this.
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value because the painter runs after this loop has ended. The
        // counter is captured by reference, so it must outlive any painting from this catalog.
        catalog.AddSprite("s" + std::to_string(i), 40 + i * 23, 30 + i * 17,
                          [i, &paints](PixelImage& p) {
                              ++paints;
                              for (int y = 0; y < p.height; ++y) {
                                  for (int x = 0; x < p.width; ++x) {
                                      uint8_t* px = p.At(x, y);
                                      // The sums wrap at 256: in s5 the last row gives 114 * 3 + 5
                                      // * 40 = 542, kept as 30. Adding the index makes sprites
                                      // differ at the same x and y, so a mix-up of two sprites
                                      // shows.
                                      px[0] = static_cast<uint8_t>(x * 5 + i);
                                      px[1] = static_cast<uint8_t>(y * 3 + i * 40);
                                      px[2] = static_cast<uint8_t>(x ^ y);
                                      px[3] = 255;
                                  }
                              }
                          });
    }
}

// Compares a w by h block at (ax, ay) in one picture with the block at (bx, by) in the other. It
// goes row by row because a block's rows are not adjacent in memory. Both blocks must lie inside
// their pictures, as nothing here checks it.
bool SameRows(const PixelImage& a, int ax, int ay, const PixelImage& b, int bx, int by, int w,
              int h) {
    for (int row = 0; row < h; ++row) {
        if (std::memcmp(a.At(ax, ay + row), b.At(bx, by + row), static_cast<size_t>(w) * 4) != 0)
            return false;
    }
    return true;
}

// The atlas as a page makes it: the places chosen, the sprites painted later, a turn at a time.
PackedAtlas PackInSlices(AssetCatalog& catalog, Font& font, Log& log) {
    AtlasPainting slices;
    slices.inSlices = true;
    return PackAtlas(catalog, font, log, kSize, slices);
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
    // The white sprite and then the font are added by hand, after the test sprites, to stand at
    // the same indexes as those PackAtlas puts in the other catalog. The loop below pairs the two
    // lists by index.
    wholeFont.AddSpriteTo(whole);
    const PixelImage square = whole.PackAtlas(kSize);

    const PixelImage& picture = atlas.picture;
    EXPECT_EQ(picture.width, kSize);
    ASSERT_LT(picture.height, kSize) << "the sprites fill a fraction of the square";
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296.
    EXPECT_EQ(picture.height & (picture.height - 1), 0) << "a power of two";
    float lowest = 0;
    for (size_t i = 0; i < catalog.Sprites().size(); ++i) {
        const Sprite& s = *catalog.Sprites()[i];
        const Sprite& w = *whole.Sprites()[i];
        ASSERT_GT(s.u1, s.u0) << s.name;
        // Texel rows as the sampler finds them: v times the texture's height.
        EXPECT_EQ(s.v0 * picture.height, w.v0 * kSize) << s.name;
        // A sprite starting at row 100 has v0 = 100/1024 in the square and 100/256 in a picture
        // 256 high; each times its own height gives 100. Exact comparison of floats works because
        // scaling by a power of two changes just the exponent.
        EXPECT_EQ(s.v1 * picture.height, w.v1 * kSize) << s.name;
        EXPECT_EQ((std::array{s.u0, s.u1}), (std::array{w.u0, w.u1})) << s.name;
        // v grows downwards, so the greatest v1 belongs to the sprite that reaches furthest down.
        lowest = std::max(lowest, s.v1);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It picks out the sprites that AddSprites named.
        if (s.name.rfind("s", 0) == 0) {
            const int x = static_cast<int>(s.u0 * kSize), y = static_cast<int>(w.v0 * kSize);
            // The row is worked out from the trimmed picture's own v0 and height, so the pixels
            // are read where the sampler would look in each picture.
            const int ty = static_cast<int>(s.v0 * picture.height);
            EXPECT_TRUE(SameRows(picture, x, ty, square, x, y, s.width, s.height)) << s.name;
        }
    }
    // The 1 is the row of rim below the lowest sprite. With a height of 256 and a sprite ending at
    // row 120, 121 is not above 128, so 128 rows would have done and the check would fail.
    EXPECT_GT(lowest * picture.height + 1, picture.height / 2.0f)
        << "no smaller power of two would hold the sprites and their rims";
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PackedAtlas, ACachedStartGetsTheSamePictureAndPlacesWithoutPainting) {
    testing::ScratchFolder folder;
    RecordingLog log;
    AtlasPainting painting;
    // Both calls to PackAtlas below get this same file and key, so the second looks for just what
    // the first wrote. The scratch folder starts the first one without a cached atlas.
    painting.cacheFile = folder.Path() / "atlas.bin";
    painting.buildKey = "build 1";
    int paints = 0;
    AssetCatalog first, second;
    AddSprites(first, paints);
    AddSprites(second, paints);
    Font firstFont(TheBakedFont()), secondFont(TheBakedFont());
    const PackedAtlas painted = PackAtlas(first, firstFont, log, kSize, painting);
    // The total is noted rather than assumed, since all that matters is that the second start adds
    // nothing to it.
    const int paintedOnce = paints;
    const PackedAtlas cached = PackAtlas(second, secondFont, log, kSize, painting);
    EXPECT_EQ(paints, paintedOnce) << "read from the cache, not painted";
    EXPECT_EQ(cached.picture.width, painted.picture.width);
    EXPECT_EQ(cached.picture.height, painted.picture.height);
    EXPECT_TRUE(cached.picture.rgba == painted.picture.rgba);
    // The second catalog's sprites were not painted, so their places had to be restored along with
    // the pixels. Wrong ones would draw the right picture from the wrong texels.
    for (size_t i = 0; i < first.Sprites().size(); ++i) {
        const Sprite& a = *first.Sprites()[i];
        const Sprite& b = *second.Sprites()[i];
        EXPECT_EQ((std::array{a.u0, a.v0, a.u1, a.v1}), (std::array{b.u0, b.v0, b.u1, b.v1}))
            << a.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

// The test sprites, with whatever a test adds, packed with the font and painted at once: what
// painting in slices must end with.
struct PaintedAtOnce {
    // The catalog is kept beside the atlas because tests also compare its sprites' places and
    // opaque flags, not just the picture.
    AssetCatalog catalog;
    Font font{TheBakedFont()};
    PackedAtlas whole;
    PaintedAtOnce(RecordingLog& log, int& paints,
                  const std::function<void(AssetCatalog&)>& add = nullptr) {
        // What the test adds must go in after the test sprites and before packing. Any other order
        // would shift the indexes or leave the addition out of the picture.
        AddSprites(catalog, paints);
        if (add)
            add(catalog);
        whole = PackAtlas(catalog, font, log, kSize);
    }
};

// Paints what the painter has left, as the renderer does between frames, and hands the whole
// picture to what keeps it.
const PixelImage& PaintTheRest(PackedAtlas& atlas) {
    // An empty rectangle, of width 0, is the painter's sign that no work is left; each other turn
    // returns the part of the picture it changed.
    while (atlas.painter->PaintNext().width > 0) {
    }
    // This must come after the loop, or a half-painted picture would be kept. The callback may be
    // unset, when nobody asked to keep the atlas.
    if (atlas.keepWhenPainted)
        atlas.keepWhenPainted(atlas.painter->Picture());
    // The reference points into the painter, so the atlas passed in must outlive its use.
    return atlas.painter->Picture();
}

TEST(PackedAtlas, InSlicesEndsWithThePicturePaintedAtOnceWhateverGoesFirst) {
    RecordingLog log;
    int paints = 0;
    const PaintedAtOnce atOnce(log, paints);
    const PackedAtlas& whole = atOnce.whole;
    // Takes -1, 1, 3 and 5: first the painter's own order, then a small, a middling and the
    // largest sprite moved to the front.
    for (int first = -1; first < 6; first += 2) {
        AssetCatalog catalog;
        AddSprites(catalog, paints);
        Font font(TheBakedFont());
        PackedAtlas atlas = PackInSlices(catalog, font, log);
        ASSERT_TRUE(atlas.painter);
        if (first >= 0)
            atlas.painter->PaintFirst({catalog.Sprites()[static_cast<size_t>(first)].get()});
        const PixelImage& picture = PaintTheRest(atlas);
        EXPECT_TRUE(atlas.painter->Done());
        EXPECT_EQ(picture.height, whole.picture.height) << "first: " << first;
        EXPECT_TRUE(picture.rgba == whole.picture.rgba) << "first: " << first;
        for (size_t i = 0; i < catalog.Sprites().size(); ++i) {
            const Sprite& a = *catalog.Sprites()[i];
            const Sprite& b = *atOnce.catalog.Sprites()[i];
            // Places are settled before any painting, so the order of painting must not move them.
            EXPECT_EQ((std::array{a.u0, a.v0, a.u1, a.v1}), (std::array{b.u0, b.v0, b.u1, b.v1}))
                << a.name << ", first: " << first;
            EXPECT_EQ(a.opaque, b.opaque) << a.name;
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PackedAtlas, InSlicesPaintsTheSpritesAskedForBeforeTheRest) {
    RecordingLog log;
    int paints = 0;
    AssetCatalog catalog;
    AddSprites(catalog, paints);
    Font font(TheBakedFont());
    PackedAtlas atlas = PackInSlices(catalog, font, log);
    EXPECT_EQ(paints, 0) << "places chosen, nothing painted yet";
    // The two smallest, which largest first would paint last.
    const std::vector<const Sprite*> shown = {catalog.Sprites()[0].get(),
                                              catalog.Sprites()[1].get()};
    // Asked for in the order s0, s1, and the loop below expects one turn for each in that same
    // order.
    atlas.painter->PaintFirst(shown);
    EXPECT_FALSE(atlas.painter->Painted(shown));
    for (const Sprite* sprite : shown) {
        const PixelRect changed = atlas.painter->PaintNext();
        // Its place, with a pixel of rim all round.
        EXPECT_EQ(changed.x + 1, static_cast<int>(sprite->u0 * kSize)) << sprite->name;
        EXPECT_EQ(changed.y + 1, static_cast<int>(sprite->v0 * atlas.painter->Picture().height))
            << sprite->name;
        // The 40x30 sprite s0 therefore reports a changed area of 42x32. Whoever copies just this
        // area to a texture gets the rim too.
        EXPECT_EQ(changed.width, sprite->width + 2) << sprite->name;
        EXPECT_EQ(changed.height, sprite->height + 2) << sprite->name;
    }
    // Two turns ran two painters, so a turn does not quietly paint more than it reports.
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(atlas.painter->Painted(shown));
    EXPECT_FALSE(atlas.painter->Painted({catalog.Sprites()[5].get()}));
    EXPECT_FALSE(atlas.painter->Done());
}

// Asked for first, a big sprite comes as a draft (the bigger, the coarser), then the small one
// asked for after it, then the big one whole.
TEST(PackedAtlas, InSlicesABigSpriteAskedForFirstComesAsADraftAndThenWhole) {
    // A size for the big sprite and the draft step the painter is expected to ask for at that
    // size.
    struct Case {
        int width, height, draftStep;
    };
    const Case cases[] = {{256, 160, AtlasPainter::kDraftStep},
                          {512, 160, AtlasPainter::kCoarseDraftStep}};
    // These hold the two sizes to their sides of the limits: 256 * 160 = 40960 pixels must get the
    // finer draft and 512 * 160 = 81920 the coarser. If the limits are changed, they fail here
    // rather than in a puzzling check below.
    ASSERT_GE(256 * 160, AtlasPainter::kDraftPixels);
    ASSERT_LT(256 * 160, AtlasPainter::kCoarseDraftPixels);
    ASSERT_GE(512 * 160, AtlasPainter::kCoarseDraftPixels);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RecordingLog log;
        int paints = 0;
        // Holds the step of the latest painting of the big sprite. The painting at once writes it
        // too, so it says something about the turns only when read straight after PaintNext.
        int askedStep = 0;
        const auto addBig = [&c, &askedStep](AssetCatalog& catalog) {
            return &catalog.AddSprite("big", c.width, c.height, [&askedStep](PixelImage& p) {
                askedStep = p.draftStep;
                for (int y = 0; y < p.height; ++y) {
                    for (int x = 0; x < p.width; ++x) {
                        uint8_t* px = p.At(x, y);
                        px[0] = static_cast<uint8_t>(x * 7 + y);
                        px[1] = static_cast<uint8_t>(y * 11);
                        px[2] = static_cast<uint8_t>(x ^ (y * 3));
                        // Alpha runs from 128 to 255 and starts again where x + y reaches 128.
                        // Unlike the other sprites this one is see-through, so premultiplying
                        // changes its colours and the draft has to match that as well.
                        px[3] = static_cast<uint8_t>(128 + (x + y) % 128);
                    }
                }
            });
        };
        const PaintedAtOnce atOnce(log, paints, [&](AssetCatalog& catalog) { addBig(catalog); });
        const PackedAtlas& whole = atOnce.whole;

        AssetCatalog catalog;
        AddSprites(catalog, paints);
        const Sprite* big = addBig(catalog);
        const Sprite* small = catalog.Sprites()[0].get();
        Font font(TheBakedFont());
        PackedAtlas atlas = PackInSlices(catalog, font, log);
        AtlasPainter& painter = *atlas.painter;
        painter.PaintFirst({big, small});
        // A reference, not a copy: the checks below watch the same picture change from turn to
        // turn.
        const PixelImage& picture = painter.Picture();
        const int x0 = static_cast<int>(big->u0 * kSize),
                  y0 = static_cast<int>(big->v0 * picture.height);

        painter.PaintNext();
        EXPECT_EQ(askedStep, c.draftStep);
        EXPECT_TRUE(painter.Painted({big})) << "a draft counts as painted";
        // A draft works out one texel in every draftStep across and down, and just those must
        // already be final. Were the step 4, they would be columns and rows 0, 4, 8 and so on; the
        // texels between are left unchecked.
        for (int y = 0; y < big->height; y += c.draftStep) {
            for (int x = 0; x < big->width; x += c.draftStep) {
                ASSERT_EQ(
                    std::memcmp(picture.At(x0 + x, y0 + y), whole.picture.At(x0 + x, y0 + y), 4), 0)
                    << "worked out at " << x << ", " << y;
            }
        }
        painter.PaintNext();
        EXPECT_TRUE(painter.Painted({small})) << "the small one before the big one whole";
        // The big sprite must still be a draft here. If it already matched, the test would not
        // show that the third turn does the finishing.
        EXPECT_FALSE(SameRows(picture, x0, y0, whole.picture, x0, y0, big->width, big->height));
        const PixelRect changed = painter.PaintNext();
        // A step of 1 means that every pixel was worked out.
        EXPECT_EQ(askedStep, 1);
        EXPECT_EQ((std::array{changed.x, changed.y}), (std::array{x0 - 1, y0 - 1}));
        EXPECT_TRUE(SameRows(picture, x0, y0, whole.picture, x0, y0, big->width, big->height));
        PaintTheRest(atlas);
        // Comparing everything, rims included, shows that no trace of the draft is left around the
        // big sprite.
        EXPECT_TRUE(picture.rgba == whole.picture.rgba);
        EXPECT_EQ(big->opaque, atOnce.catalog.FindSprite("big")->opaque);
    }
}

// The font's picture is copied in whole: asked for first it comes whole at once, never as a
// draft, and is not read a second time.
TEST(PackedAtlas, InSlicesTheFontAskedForFirstIsReadOnceAndWhole) {
    RecordingLog log;
    int paints = 0;
    const PaintedAtOnce atOnce(log, paints);
    const PackedAtlas& whole = atOnce.whole;
    // Packs a fresh atlas and returns how many turns it takes to finish, with the font moved to
    // the front or left in its usual place.
    const auto turnsToPaint = [&](bool fontFirst) {
        AssetCatalog catalog;
        AddSprites(catalog, paints);
        Font font(TheBakedFont());
        PackedAtlas atlas = PackInSlices(catalog, font, log);
        const Sprite* glyphs = font.AtlasSprite();
        // The font is large enough to count as a draft by size alone, so the test really meets the
        // exception for it.
        EXPECT_GE(glyphs->width * glyphs->height, AtlasPainter::kDraftPixels);
        int turns = 0;
        if (fontFirst) {
            atlas.painter->PaintFirst({glyphs});
            atlas.painter->PaintNext();
            ++turns;
            const int x0 = static_cast<int>(glyphs->u0 * kSize);
            const int y0 = static_cast<int>(glyphs->v0 * atlas.painter->Picture().height);
            EXPECT_TRUE(SameRows(atlas.painter->Picture(), x0, y0, whole.picture, x0, y0,
                                 glyphs->width, glyphs->height));
        }
        while (!atlas.painter->Done()) {
            atlas.painter->PaintNext();
            ++turns;
        }
        return turns;
    };
    // A draft, or a second reading of the font, would cost an extra turn when it goes first, and
    // the two counts would differ.
    EXPECT_EQ(turnsToPaint(true), turnsToPaint(false));
}

TEST(PackedAtlas, APageGetsBackTheBytesItKeptAndPaintsAfreshWhenTheyAreDamaged) {
    RecordingLog log;
    int paints = 0;
    AtlasPainting page;
    page.inSlices = true;
    page.buildKey = "korvana.0123abcd.wasm";
    std::vector<uint8_t> kept;
    // Runs when PaintTheRest hands over the finished picture, which is why the bytes are looked at
    // after that call.
    page.keepBytes = [&kept](const std::vector<uint8_t>& bytes) { kept = bytes; };
    AssetCatalog first;
    AddSprites(first, paints);
    Font firstFont(TheBakedFont());
    PackedAtlas painted = PackAtlas(first, firstFont, log, kSize, page);
    // This points into the painter of the first atlas, which stays alive for the whole test so
    // that each case can be compared with it.
    const PixelImage& picture = PaintTheRest(painted);
    ASSERT_FALSE(kept.empty()) << "nothing kept once painted";

    // Damage done to the kept bytes, whether they should still be used, and the one log line
    // expected if not; the line is null when they are used.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        bool used;
        const char* line;
    };
    const Case cases[] = {
        {"as kept", [](std::vector<uint8_t>&) {}, true, nullptr},
        {"a bit flipped among the pixels", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 1; },
         false, "renderer: the atlas kept by the page is damaged; painting the art afresh"},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 9); }, false,
         "renderer: the atlas kept by the page is damaged; painting the art afresh"},
    };
    for (const Case& c : cases) {
        // Empties the log first, so that each case is judged by its own lines alone.
        log.TakeNew();
        AtlasPainting later = page;
        later.keptBytes = kept;
        // The damage is done to a copy, so each case starts from the bytes as they were kept.
        c.change(later.keptBytes);
        AssetCatalog catalog;
        AddSprites(catalog, paints);
        Font font(TheBakedFont());
        const int paintsBefore = paints;
        PackedAtlas atlas = PackAtlas(catalog, font, log, kSize, later);
        // No painter means the picture came ready from the kept bytes; a painter means the art is
        // to be painted again.
        EXPECT_EQ(!atlas.painter, c.used) << c.name;
        if (c.used) {
            EXPECT_EQ(paints, paintsBefore) << c.name;
            EXPECT_TRUE(atlas.picture.rgba == picture.rgba) << c.name;
            EXPECT_TRUE(log.TakeNew().empty()) << c.name;
        } else {
            EXPECT_EQ(log.TakeNew(), std::vector<std::string>{c.line}) << c.name;
        }
        // Checked in both outcomes: fresh packing has to arrive at the places the kept atlas had,
        // and they are known before any turn is painted.
        for (size_t i = 0; i < catalog.Sprites().size(); ++i) {
            const Sprite& a = *first.Sprites()[i];
            const Sprite& b = *catalog.Sprites()[i];
            EXPECT_EQ((std::array{a.u0, a.v0, a.u1, a.v1}), (std::array{b.u0, b.v0, b.u1, b.v1}))
                << a.name << ", " << c.name;
        }
    }
}

}  // namespace
}  // namespace korvana
