/*
 * Holds the painted artwork to a table of expected sizes, options and edges, and to rules about
 * the pixels themselves: repeatable painting, something visible, no colour in tinted sprites,
 * tiles that join, calm nine-slice middles, dark wrecks and a full atlas. The table feeds the
 * parameterised tests, and the tile and nine-slice tests pick their rows from it by option.
 * Pictures come from one cache, filled on first request from a catalogue built once, so tests
 * share them read-only and may run in any order. The atlas test registers a catalogue of its own,
 * packs it and reads the results back from its sprites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/Art.hpp"
#include "platform/Assets.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

// How a sprite meets each side of its picture. Most things float free and must fade out
// before the edge, or they would show a hard cut; some grow out of an edge or carry on
// into a neighbouring sprite there.
enum class Side {
    // Each pixel along it must have an alpha of 8 or less.
    Clear,   // nothing reaches it
    // At least a quarter of its pixels must have an alpha of 128 or more.
    Joined,  // solid along a good part of it
    Free,    // either
};

// Rows fill it by position: {J, C, C, C} is joined on the left and clear on the other three sides.
struct Edges {
    Side left, top, right, bottom;
};

constexpr Side C = Side::Clear, J = Side::Joined, F = Side::Free;
constexpr Edges kFloating{C, C, C, C};

// Rows fill the fields by position, so a field added in the middle would shift the values after it
// in the whole table.
struct Expected {
    const char* name;
    int width, height;
    float pixelsPerUnit;
    int border;
    bool repeat;
    Edges edges;
    // Given as a fraction of the picture. Rows that leave it out expect the centre; rock_top
    // expects 128 of its 328 rows, about 0.39.
    Vec2 pivot{0.5f, 0.5f};
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the sprite's name
// instead of the struct's raw bytes. It has to stay in the namespace of Expected.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// Pixels per unit: sub0_hull is 104 pixels wide at 64, so 1.625 units, while a 512 pixel
// background at 32 spans 16.
constexpr float kWorld = 64, kTiled = 32, kScreen = 64;

// The parameterised tests walk this table and not the catalogue, so a new sprite needs a row here
// to have its size, options and edges checked.
const std::vector<Expected> kSprites = {
    {"sub0_hull", 104, 56, kWorld, 0, false, kFloating},
    {"sub0_wreck", 104, 56, kWorld, 0, false, kFloating},
    {"sub1_hull", 104, 56, kWorld, 0, false, kFloating},
    {"sub1_wreck", 104, 56, kWorld, 0, false, kFloating},
    {"sub2_hull", 112, 56, kWorld, 0, false, kFloating},
    {"sub2_wreck", 112, 56, kWorld, 0, false, kFloating},
    {"propeller", 20, 36, kWorld, 0, false, kFloating},
    {"rotor", 64, 14, kWorld, 0, false, kFloating},
    {"shield_bubble", 144, 144, kWorld, 0, false, kFloating},
    {"speed_front", 64, 64, kWorld, 0, false, kFloating},
    {"speed_tail", 128, 40, kWorld, 0, false, {C, C, F, C}},
    {"coin", 32, 32, kWorld, 0, false, kFloating},
    // The root above the collider's part runs on past the top edge.
    {"rock_top", 96, 328, kWorld, 0, false, {F, J, F, C}, {0.5f, 128.0f / 328}},
    {"rock_bottom", 96, 256, kWorld, 0, false, {F, C, F, J}},
    {"mine", 64, 64, kWorld, 0, false, kFloating},
    {"mine_chain", 8, 128, kWorld, 0, false, {C, J, C, J}},
    {"jellyfish", 56, 72, kWorld, 0, false, kFloating},
    {"pufferfish", 64, 56, kWorld, 0, false, kFloating},
    {"torpedo", 104, 26, kWorld, 0, false, kFloating},
    {"torpedo_flame", 48, 22, kWorld, 0, false, {J, C, C, C}},
    {"warning", 56, 56, kWorld, 0, false, kFloating},
    {"pickup_speed", 52, 52, kWorld, 0, false, kFloating},
    {"pickup_shield", 52, 52, kWorld, 0, false, kFloating},
    {"pickup_sonic", 52, 52, kWorld, 0, false, kFloating},
    {"pickup_revive", 52, 52, kWorld, 0, false, kFloating},
    {"pickup_trail", 80, 24, kWorld, 0, false, {F, C, C, C}},
    {"sonic_blast", 96, 192, kWorld, 0, false, kFloating},
    {"hangar", 256, 256, kWorld, 0, false, {C, C, C, J}},
    {"best_buoy", 48, 192, kWorld, 0, false, {C, C, C, J}, {0.5f, 0}},
    {"bg_far", 512, 320, kTiled, 0, true, {J, J, J, J}},
    {"bg_mid", 512, 192, kTiled, 0, true, {F, C, F, J}},
    {"sand", 512, 64, kTiled, 0, true, {J, C, J, J}},
    {"bubble", 16, 16, kWorld, 0, false, kFloating},
    {"smoke", 32, 32, kWorld, 0, false, kFloating},
    {"spark", 24, 24, kWorld, 0, false, kFloating},
    {"star", 24, 24, kWorld, 0, false, kFloating},
    {"debris", 16, 16, kWorld, 0, false, kFloating},
    {"ui_panel", 96, 96, kScreen, 28, false, kFloating},
    {"ui_button", 96, 64, kScreen, 24, false, kFloating},
    {"ui_button_round", 96, 96, kScreen, 0, false, kFloating},
    {"shop_inuse", 160, 112, kScreen, 32, false, kFloating},
    {"shop_owned", 160, 112, kScreen, 32, false, kFloating},
    {"shop_forsale", 160, 112, kScreen, 32, false, kFloating},
    {"icon_pause", 64, 64, kScreen, 0, false, kFloating},
    {"icon_play", 64, 64, kScreen, 0, false, kFloating},
    {"icon_retry", 64, 64, kScreen, 0, false, kFloating},
    {"icon_home", 64, 64, kScreen, 0, false, kFloating},
    {"icon_shop", 64, 64, kScreen, 0, false, kFloating},
    {"icon_missions", 64, 64, kScreen, 0, false, kFloating},
    {"icon_sound_on", 64, 64, kScreen, 0, false, kFloating},
    {"icon_sound_off", 64, 64, kScreen, 0, false, kFloating},
    {"icon_share", 64, 64, kScreen, 0, false, kFloating},
    {"icon_leaderboard", 64, 64, kScreen, 0, false, kFloating},
    {"icon_signin", 64, 64, kScreen, 0, false, kFloating},
    {"icon_quit", 64, 64, kScreen, 0, false, kFloating},
    {"icon_camera", 64, 64, kScreen, 0, false, kFloating},
    {"icon_arrow_down", 64, 64, kScreen, 0, false, kFloating},
    {"icon_arrow_up", 64, 64, kScreen, 0, false, kFloating},
    {"icon_video", 64, 64, kScreen, 0, false, kFloating},
    {"icon_close", 64, 64, kScreen, 0, false, kFloating},
    {"icon_check", 64, 64, kScreen, 0, false, kFloating},
    {"white", 4, 4, kScreen, 0, false, {J, J, J, J}},
};

// Tinted at run time, so painted white or grey: a colour of their own would skew the tint.
const std::set<std::string> kTinted = {
    "bubble",
    "smoke",
    "spark",
    "star",
    "debris",
    "icon_pause",
    "icon_play",
    "icon_retry",
    "icon_home",
    "icon_shop",
    "icon_missions",
    "icon_sound_on",
    "icon_sound_off",
    "icon_share",
    "icon_leaderboard",
    "icon_signin",
    "icon_quit",
    "icon_camera",
    "icon_arrow_down",
    "icon_arrow_up",
    "icon_video",
    "icon_close",
    "icon_check",
    "white",
};

// The lambda registers the art on the first call only, and later calls return the same object. It
// is handed out const, so one test cannot register or alter anything that another relies on.
const AssetCatalog& Catalog() {
    static const AssetCatalog catalog = [] {
        AssetCatalog c;
        RegisterArt(c);
        return c;
    }();
    return catalog;
}

// Painting is the slow part under the sanitizers, so each picture is painted once.
const PixelImage& Painted(const std::string& name) {
    // A map's nodes stay where they are when others are added, so references returned earlier
    // remain valid while the cache grows.
    static std::map<std::string, PixelImage> painted;
    auto found = painted.find(name);
    if (found == painted.end()) {
        const Sprite* sprite = Catalog().FindSprite(name);
        // An unknown name records a failure but does not stop the test. The caller gets an empty
        // picture, and its pixel loops then run zero times.
        if (!sprite) {
            ADD_FAILURE() << "no sprite " << name;
            // Static because the function returns a reference, which a local picture would leave
            // dangling.
            static const PixelImage kNothing;
            return kNothing;
        }
        // The picture is sized from the sprite before painting, as paint receives only the picture
        // to draw into.
        PixelImage image(sprite->width, sprite->height);
        sprite->paint(image);
        found = painted.emplace(name, std::move(image)).first;
    }
    return found->second;
}

// Pixels are four bytes in the order red, green, blue, alpha, so index 3 is the alpha.
int Alpha(const PixelImage& image, int x, int y) {
    return image.At(x, y)[3];
}

// The largest difference of any channel between two pixels, alpha included.
int Step(const uint8_t* a, const uint8_t* b) {
    // The bytes are promoted to int before the subtraction, so 10 against 250 gives -240 and then
    // 240, with no wrapping round.
    int largest = 0;
    for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::abs(a[c] - b[c]));
    return largest;
}

// Mean over a column of how much each pixel differs from its neighbour in another column.
double ColumnStep(const PixelImage& image, int a, int b) {
    // With 64 rows, 32 of them differing by 10 and the others equal, the result is 5. The picture
    // needs at least one row, or the mean is 0/0.
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        sum += Step(image.At(a, y), image.At(b, y));
    return sum / image.height;
}

class EverySprite : public ::testing::TestWithParam<Expected> {
  protected:
    // Dereferences the lookup unchecked, so a test has to assert that the name is registered
    // before it calls this.
    const Sprite& sprite() const { return *Catalog().FindSprite(GetParam().name); }
    const PixelImage& image() const { return Painted(GetParam().name); }
};

// Inserting a name that the set already holds returns false, which marks the second registration.
TEST(ArtCatalog, RegistersEachNameOnce) {
    std::set<std::string> names;
    for (const auto& s : Catalog().Sprites())
        EXPECT_TRUE(names.insert(s->name).second) << s->name << " is registered twice";
}

// Values are compared exactly, floats included, so a pivot such as 128.0f / 328 has to come out as
// the same float on both sides. The null check ends the test before the pointer is used.
TEST_P(EverySprite, HasItsSizeAndOptions) {
    const Expected& e = GetParam();
    const Sprite* s = Catalog().FindSprite(e.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, e.width);
    EXPECT_EQ(s->height, e.height);
    EXPECT_EQ(s->pixelsPerUnit, e.pixelsPerUnit);
    EXPECT_EQ(s->border, e.border);
    EXPECT_EQ(s->repeat, e.repeat);
    EXPECT_EQ(s->pivot, e.pivot);
    EXPECT_TRUE(static_cast<bool>(s->paint));
}

TEST_P(EverySprite, PaintsTheSameEveryTimeAndKeepsItsSize) {
    ASSERT_NE(Catalog().FindSprite(GetParam().name), nullptr);
    // Painted afresh here, because going through the cache would compare a picture with itself.
    // The painting must therefore not draw on a clock, unseeded randomness or state left by an
    // earlier call.
    PixelImage again(sprite().width, sprite().height);
    sprite().paint(again);
    EXPECT_EQ(again.width, sprite().width);
    EXPECT_EQ(again.height, sprite().height);
    EXPECT_TRUE(again.rgba == image().rgba) << "painting depends on something besides the code";
}

TEST_P(EverySprite, ShowsSomething) {
    ASSERT_NE(Catalog().FindSprite(GetParam().name), nullptr);
    const PixelImage& picture = image();
    int visible = 0;
    // Starts at the first alpha byte and moves on a pixel at a time. One pixel at about a quarter
    // opacity is enough to pass.
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        visible += picture.rgba[i] >= 64 ? 1 : 0;
    EXPECT_GT(visible, 0) << "fully or nearly transparent";
}

// Walks the outermost row or column of each side. A corner pixel belongs to two sides and has to
// satisfy both: the hangar's bottom edge is joined but its left and right are clear, so its two
// bottom corners must stay at alpha 8 or less.
TEST_P(EverySprite, MeetsItsEdgesAsIntended) {
    ASSERT_NE(Catalog().FindSprite(GetParam().name), nullptr);
    const PixelImage& picture = image();
    const int w = picture.width, h = picture.height;
    struct Border {
        const char* name;
        Side side;
        int count;
        // A plain function pointer is enough, since the lambdas below capture nothing. The int is
        // the position along the side, from 0 to count - 1.
        int (*alpha)(const PixelImage&, int);
    };
    const Border borders[] = {
        {"left", GetParam().edges.left, h,
         [](const PixelImage& p, int i) { return Alpha(p, 0, i); }},
        {"top", GetParam().edges.top, w, [](const PixelImage& p, int i) { return Alpha(p, i, 0); }},
        {"right", GetParam().edges.right, h,
         [](const PixelImage& p, int i) { return Alpha(p, p.width - 1, i); }},
        {"bottom", GetParam().edges.bottom, w,
         [](const PixelImage& p, int i) { return Alpha(p, i, p.height - 1); }},
    };
    for (const Border& b : borders) {
        int most = 0, solid = 0;
        for (int i = 0; i < b.count; ++i) {
            most = std::max(most, b.alpha(picture, i));
            solid += b.alpha(picture, i) >= 128 ? 1 : 0;
        }
        if (b.side == Side::Clear) {
            EXPECT_LE(most, 8) << "cut off at the " << b.name << " edge";
        }
        if (b.side == Side::Joined) {
            // Multiplying avoids the rounding down of count / 4. The hangar's bottom is 256 pixels
            // wide and needs 64 solid ones; the top of mine_chain is 8 wide and needs 2.
            EXPECT_GE(solid * 4, b.count) << "barely reaches the " << b.name << " edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Art, EverySprite, ::testing::ValuesIn(kSprites), testing::CaseName());

TEST(ArtTiles, LeftAndRightEdgesJoinWithoutASeam) {
    for (const Expected& e : kSprites) {
        // Only sideways joining is tested, and only for sprites that repeat.
        if (!e.repeat)
            continue;
        const PixelImage& picture = Painted(e.name);
        // With fewer than two columns there is no inner step to average, and the division below
        // would be by zero or less.
        if (picture.width < 2)
            continue;
        double inside = 0;
        for (int x = 1; x < picture.width; ++x)
            inside += ColumnStep(picture, x - 1, x);
        // A picture of 512 columns has 511 neighbouring pairs; the wrap from last to first is left
        // out and measured as the seam.
        inside /= picture.width - 1;
        const double seam = ColumnStep(picture, picture.width - 1, 0);
        // The limit follows how busy the picture is: an inner mean of 2 allows a seam of 7. The
        // added 1.0 lets a perfectly flat picture pass with a seam of up to one level.
        EXPECT_LE(seam, 3 * inside + 1.0) << e.name << ": the seam steps by " << seam << " against "
                                          << inside << " inside the picture";
    }
}

TEST(ArtTinting, TintedSpritesAreWhiteOrGrey) {
    for (const std::string& name : kTinted) {
        const PixelImage& picture = Painted(name);
        int mostColourful = 0;
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            // Nearly transparent pixels are passed over, as their colour hardly shows.
            if (picture.rgba[i + 3] < 32)
                continue;
            // Given a braced list, std::minmax returns its pair by value, so low and high do not
            // refer to temporaries that are gone.
            const auto [low, high] =
                std::minmax({picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});
            mostColourful = std::max(mostColourful, high - low);
        }
        // The spread between the strongest and weakest channel: (200, 180, 160) gives 40 and
        // passes, (200, 150, 140) gives 60 and fails.
        EXPECT_LE(mostColourful, 48) << name << " has a colour of its own";
    }
}

// Nine-slicing repeats the middle columns sideways and the middle rows downwards, so
// nothing but smooth shading may sit there: corners, rims and badges belong in the border.
TEST(ArtInterface, NineSlicedMiddlesHoldOnlySmoothShading) {
    for (const Expected& e : kSprites) {
        if (e.border == 0)
            continue;
        const PixelImage& picture = Painted(e.name);
        const int b = e.border;
        int sideways = 0, downwards = 0;
        // Takes in the top and bottom border rows too, since their middle columns are stretched as
        // well. Starting at b + 1 keeps both pixels of a pair in the middle: ui_panel, 96 wide
        // with a border of 28, compares columns 28 to 67.
        for (int y = 0; y < picture.height; ++y) {
            for (int x = b + 1; x < picture.width - b; ++x)
                sideways = std::max(sideways, Step(picture.At(x - 1, y), picture.At(x, y)));
        }
        // The same downwards, over the full width, because the middle rows of the left and right
        // borders are stretched too.
        for (int y = b + 1; y < picture.height - b; ++y) {
            for (int x = 0; x < picture.width; ++x)
                downwards = std::max(downwards, Step(picture.At(x, y - 1), picture.At(x, y)));
        }
        EXPECT_LE(sideways, 2) << e.name << " changes along its stretched columns";
        // Looser than the sideways limit, which leaves room for a gentle shading from top to
        // bottom.
        EXPECT_LE(downwards, 6) << e.name << " has an edge in its stretched rows";
    }
}

// A wreck is the same boat, charred: about the same outline, clearly darker.
TEST(ArtSubmarines, WrecksKeepTheirOutlineButGoDark) {
    // Sums alpha as area in whole pixels, and averages brightness weighted by alpha, so invisible
    // pixels count for nothing. Dividing by at least 1 gives an empty picture a brightness of 0
    // instead of 0/0.
    auto measure = [](const PixelImage& p, double* covered, double* brightness) {
        double alpha = 0, light = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const double a = p.rgba[i + 3] / 255.0;
            alpha += a;
            light += a * (0.3 * p.rgba[i] + 0.59 * p.rgba[i + 1] + 0.11 * p.rgba[i + 2]);
        }
        *covered = alpha;
        *brightness = light / std::max(alpha, 1.0);
    };
    for (const char* model : {"sub0", "sub1", "sub2"}) {
        double hullArea = 0, hullLight = 0, wreckArea = 0, wreckLight = 0;
        measure(Painted(std::string(model) + "_hull"), &hullArea, &hullLight);
        measure(Painted(std::string(model) + "_wreck"), &wreckArea, &wreckLight);
        // A hull covering 4000 pixels allows a wreck of 3400 to 4600.
        EXPECT_NEAR(wreckArea / hullArea, 1.0, 0.15) << model;
        // Brightness is per covered pixel, so a smaller outline alone does not pass for a darker
        // one. A hull at 150 needs its wreck below 105.
        EXPECT_LT(wreckLight, hullLight * 0.7) << model;
    }
}

TEST(ArtAtlas, EverySpriteFitsTheAtlas) {
    AssetCatalog catalog;
    RegisterArt(catalog);
    const PixelImage atlas = catalog.PackAtlas(2048);
    EXPECT_EQ(atlas.width, 2048);
    for (const auto& s : catalog.Sprites()) {
        // An empty rectangle in the atlas is taken to mean that the sprite found no place, so both
        // directions must have some extent.
        EXPECT_GT(s->u1, s->u0) << s->name << " was left out of the atlas";
        EXPECT_GT(s->v1, s->v0) << s->name << " was left out of the atlas";
    }
}

}  // namespace
}  // namespace korvana
