/*
 * Tests the drawing code from both ends: shapes by the sign or value of their distance at chosen
 * points, and the painter by the bytes it leaves in small pictures. A shape's distance is negative
 * inside and positive outside, and fills, glows and outlines are built on it. Where the painter, a
 * union or an outline takes a shortcut, the test works out the same result the long way and
 * demands exact equality, not closeness. Gradients, noise and smooth curves are checked on their
 * own at the end. The tests share only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "assets/Painter.hpp"
#include "support/CaseName.hpp"

namespace korvana::draw {
namespace {

// Components run from 0 to 1 and reach the picture as bytes from 0 to 255.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Adds up alpha as area in pixels, so two half covered pixels count as about one.
double TotalCoverage(const PixelImage& image) {
    double sum = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        sum += image.rgba[i] / 255.0;
    return sum;
}

// The centre lies off the pixel grid, so the rim cuts pixels at many different fractions. Their
// alphas must still add up to the circle's area, about 314.16, give or take 1.
TEST(PainterCoverage, CircleCoversItsAreaWithSoftEdges) {
    PixelImage image(32, 32);
    Painter(image).Fill(Circle({16.3f, 15.7f}, 10), kWhite);
    EXPECT_NEAR(TotalCoverage(image), 3.14159265 * 100, 1.0);
    int partial = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        partial += image.rgba[i] > 0 && image.rgba[i] < 255 ? 1 : 0;
    // The rim is about 63 pixels long, so soft edges leave well over 40 partly covered pixels,
    // whereas hard ones would leave none.
    EXPECT_GT(partial, 40) << "edges are not anti-aliased";
    EXPECT_EQ(image.At(16, 16)[3], 255);
    EXPECT_EQ(image.At(0, 0)[3], 0);
}

// Layers are listed from the bottom up; r, g, b and a are the bytes expected after the last one.
struct BlendCase {
    std::string name;
    std::vector<Color> layers;
    int r, g, b, a;
};

class PainterBlending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(PainterBlending, StacksLayersOverEachOther) {
    PixelImage image(4, 4);
    Painter p(image);
    // The rectangle fills the whole picture, and the pixel read back lies away from its borders,
    // so only the blending decides the result.
    for (Color c : GetParam().layers)
        p.Fill(RoundedRect({0, 0, 4, 4}, 0), c);
    const uint8_t* px = image.At(2, 2);
    // One level of tolerance, because half of 255 is 127.5 and may round either way.
    EXPECT_NEAR(px[0], GetParam().r, 1);
    EXPECT_NEAR(px[1], GetParam().g, 1);
    EXPECT_NEAR(px[2], GetParam().b, 1);
    EXPECT_NEAR(px[3], GetParam().a, 1);
}

// TwoHalvesOnNothing shows the sum: blue at half over red at half gives an alpha of 0.5 + 0.5 *
// 0.5 = 0.75, or 191. Red contributes 0.25 of that 0.75, a third or 85, and blue 0.5 of it, two
// thirds or 170. Without dividing by the resulting alpha the colours would come out too dark.
INSTANTIATE_TEST_SUITE_P(
    Painter, PainterBlending,
    ::testing::Values(
        BlendCase{"OpaqueOverOpaque", {kRed, kBlue}, 0, 0, 255, 255},
        BlendCase{"HalfOverOpaque", {kRed, WithAlpha(kBlue, 0.5f)}, 128, 0, 128, 255},
        // Straight alpha: a translucent colour on nothing keeps its colour.
        BlendCase{"HalfOnNothing", {WithAlpha(kWhite, 0.5f)}, 255, 255, 255, 128},
        BlendCase{
            "TwoHalvesOnNothing", {WithAlpha(kRed, 0.5f), WithAlpha(kBlue, 0.5f)}, 85, 0, 170, 191},
        BlendCase{"InvisibleChangesNothing", {kRed, WithAlpha(kBlue, 0)}, 255, 0, 0, 255},
        BlendCase{"OutOfRangeIsClamped", {Color{2, -1, 0.5f, 3}}, 255, 0, 128, 255}),
    testing::CaseName());

TEST(PainterBounds, PaintsOnlyInsideThePicture) {
    PixelImage image(8, 8);
    Painter p(image);
    // Centred outside the picture, but the corner at (0, 0) is only about 2.83 from the centre,
    // within the radius of 5.
    p.Fill(Circle({-2, -2}, 5), kWhite);
    EXPECT_EQ(image.At(0, 0)[3], 255);
    EXPECT_EQ(image.At(7, 7)[3], 0);
    // A copy of the bytes, to show that the two shapes below change nothing at all. The glow ends
    // at x = -40 + 5 + 10 = -25, still left of the picture.
    const std::vector<uint8_t> before = image.rgba;
    p.Fill(Circle({100, 100}, 5), kRed);
    p.Glow(Circle({-40, 4}, 5), 10, kRed);
    EXPECT_EQ(image.rgba, before);
}

TEST(PainterBounds, SurvivesPicturesWithNoRoomToPaint) {
    // A default picture has no pixels, so a fill has nowhere to write and must leave the buffer
    // empty.
    PixelImage empty;
    Painter(empty).Fill(Circle({0, 0}, 10), kWhite);
    EXPECT_TRUE(empty.rgba.empty());

    PixelImage shortOfPixels(4, 4);
    shortOfPixels.rgba.resize(8);  // claims 4x4 but holds two pixels
    Painter(shortOfPixels).Fill(RoundedRect({0, 0, 4, 4}, 0), kWhite);
    // Even the two pixels that do exist stay untouched: a picture whose buffer is shorter than its
    // size claims is not painted at all.
    EXPECT_EQ(shortOfPixels.rgba, std::vector<uint8_t>(8, 0));
}

TEST(PainterWrap, CarriesShapesRoundTheEdgesOfATile) {
    PixelImage tile(32, 8), plain(32, 8);
    // The circle reaches x = 34, two columns past the right edge of the 32 wide tile, and that
    // part must come back in at columns 0 and 1. The plain picture, painted without wrapping,
    // simply loses it.
    Painter(tile, true).Fill(Circle({31, 4}, 3), kWhite);
    Painter(plain).Fill(Circle({31, 4}, 3), kWhite);
    EXPECT_EQ(tile.At(0, 4)[3], 255);
    EXPECT_EQ(plain.At(0, 4)[3], 0);
    // The part on the circle's own side is still painted as well.
    EXPECT_EQ(tile.At(30, 4)[3], 255);
}

TEST(PainterWrap, PaintsShapesAsWideAsTheTileOnce) {
    PixelImage tile(32, 8);
    // Everything above a line: a layer that spans the tile, as a skyline or a wash does.
    Painter(tile, true).Fill(HalfPlane({0, 6}, {0, 1}), WithAlpha(kWhite, 0.5f));
    // Half opacity laid on once gives 128. If a wrapped copy were painted on top, the alpha would
    // be 191, so the columns at both edges would show the doubling first.
    for (int x : {0, 1, 16, 30, 31})
        EXPECT_EQ(tile.At(x, 4)[3], 128) << "column " << x;
}

// A draft works out only the top left pixel of each block, and gets it exactly as the whole
// picture does, through layers, soft edges, glows and wrapping.
TEST(PainterDraft, PaintsEachBlocksTopLeftPixelAsTheWholePictureAndNothingElse) {
    // Paints the same layers into whichever picture it gets, and counts in asked how often the
    // background's colour is worked out.
    const auto paint = [](PixelImage& image, int& asked) {
        Painter p(image, true);
        const Paint counted = [&asked](Vec2 at) {
            ++asked;
            return Color{at.x / 40, 0.5f, 1 - at.y / 30, 1};
        };
        // The background covers the whole picture, so each pixel that is worked out asks for its
        // colour exactly once.
        p.Fill(RoundedRect({0, 0, 41, 29}, 0), counted);
        // Reaches x = 47 on a picture 41 wide, so it also tests a wrapped soft edge.
        p.FillSoft(Circle({38, 14}, 9), 3, Solid(WithAlpha(kRed, 0.6f)));
        p.Glow(Circle({10, 20}, 4), 5, WithAlpha(kWhite, 0.5f));
    };
    PixelImage whole(41, 29);
    int askedWhole = 0;
    paint(whole, askedWhole);
    for (int step : {2, 3}) {
        PixelImage draft(41, 29);
        // Set before paint() makes its Painter, so the whole of the painting runs as a draft.
        draft.draftStep = step;
        int asked = 0;
        paint(draft, asked);
        // Rounds up, since a partial block at the right or bottom still has a top left pixel: step
        // 2 gives 21 * 15 = 315 and step 3 gives 14 * 10 = 140, against 1189 for the whole
        // picture.
        const int blocks = ((41 + step - 1) / step) * ((29 + step - 1) / step);
        EXPECT_EQ(asked, blocks) << "step " << step;
        EXPECT_EQ(askedWhole, 41 * 29);
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < 41; ++x) {
                // The other pixels of a block must stay at zero; the draft does not spread a
                // block's colour over them.
                const bool worked = x % step == 0 && y % step == 0;
                const std::vector<uint8_t> got(draft.At(x, y), draft.At(x, y) + 4);
                const std::vector<uint8_t> expected =
                    worked ? std::vector<uint8_t>(whole.At(x, y), whole.At(x, y) + 4)
                           : std::vector<uint8_t>(4, 0);
                ASSERT_EQ(got, expected) << "step " << step << " at " << x << ", " << y;
            }
        }
    }
}

TEST(PainterLayers, OutlineSurroundsTheFill) {
    PixelImage image(32, 32);
    Painter(image).FillOutlined(Circle({16, 16}, 8), Solid(kWhite), kRed, 3);
    const uint8_t* inside = image.At(16, 16);
    // The fill ends 8 from the centre and the outline 3 farther out, at 11. A probe at 9 therefore
    // lands in the red rim, and the one at 13 beyond it.
    const uint8_t* rim = image.At(16 + 9, 16);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(rim[0], 255);
    EXPECT_EQ(rim[1], 0);
    EXPECT_EQ(image.At(16 + 13, 16)[3], 0);
}

TEST(PainterLayers, GlowFadesToNothingAtItsRadius) {
    PixelImage image(64, 8);
    Painter(image).Glow(Circle({4, 4}, 2), 20, kWhite);
    // One above the largest byte, so that the first sample passes even at 255.
    int last = 256;
    // Samples run from the circle's edge at 6 to 26, where the glow of 20 ends, and each must be
    // strictly fainter than the one before. Column 30 lies past the end.
    for (int x = 6; x < 27; x += 4) {
        EXPECT_LT(image.At(x, 4)[3], last) << "column " << x;
        last = image.At(x, 4)[3];
    }
    EXPECT_EQ(image.At(30, 4)[3], 0);
}

struct PointCase {
    std::string name;
    Shape shape;
    Vec2 point;
    bool inside;
};

class ShapeGeometry : public ::testing::TestWithParam<PointCase> {};

// Only the sign counts here. A point exactly on the outline has distance 0 and fails either way,
// so cases need points clearly to one side.
TEST_P(ShapeGeometry, PutsThePointOnTheRightSide) {
    const float d = GetParam().shape.DistanceAt(GetParam().point);
    if (GetParam().inside) {
        EXPECT_LT(d, 0);
    } else {
        EXPECT_GT(d, 0);
    }
}

// An L whose notch is the square from 4 to 10 in both directions: (7, 7) is inside its box but
// outside the shape.
const Shape kL = Polygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});

// Each case puts its point where a likely mistake would flip the sign. The arc from 300 to 60 has
// to sweep through 0 and not the long way back; (9.6, 2) is about 9.81 from the centre, within
// half its width of 2. The stroke narrows from 8 to 1, so 3.5 off its line is inside near the
// start, while 2 is outside near the end. The smooth union's point is 0.5 outside both circles and
// is covered only by the blend between them.
INSTANTIATE_TEST_SUITE_P(
    Painter, ShapeGeometry,
    ::testing::Values(
        PointCase{"PolygonBody", kL, {2, 8}, true}, PointCase{"PolygonNotch", kL, {7, 7}, false},
        PointCase{"ClockwiseSameAsCounter",
                  Polygon({{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}),
                  {7, 7},
                  false},
        PointCase{"UnionEither", Circle({0, 0}, 2) | Circle({10, 0}, 2), {10, 1}, true},
        PointCase{"IntersectionNeedsBoth", Circle({0, 0}, 5) & Circle({6, 0}, 5), {-3, 0}, false},
        PointCase{"IntersectionOverlap", Circle({0, 0}, 5) & Circle({6, 0}, 5), {3, 0}, true},
        PointCase{"SubtractionHole", Circle({0, 0}, 5) - Circle({0, 0}, 2), {0, 0}, false},
        PointCase{"SubtractionRest", Circle({0, 0}, 5) - Circle({0, 0}, 2), {3.5f, 0}, true},
        PointCase{"GrownReaches", Circle({0, 0}, 5).Grown(2), {6.5f, 0}, true},
        PointCase{"RingHollow", Circle({0, 0}, 5).Ring(2), {0, 0}, false},
        PointCase{"RingBand", Circle({0, 0}, 5).Ring(2), {5.8f, 0}, true},
        PointCase{"Moved", Circle({0, 0}, 2).Moved({10, 0}), {10, 0}, true},
        PointCase{
            "RotatedQuarterDown", RoundedRect({0, -1, 10, 1}, 0).Rotated(90, {0, 0}), {0, 8}, true},
        PointCase{"MirroredAcross", Circle({5, 0}, 2).Scaled({-1, 1}, {0, 0}), {-5, 0}, true},
        PointCase{"EllipseLongAxis", Ellipse({0, 0}, {10, 2}), {9, 0}, true},
        PointCase{"EllipseShortAxis", Ellipse({0, 0}, {10, 2}), {0, 3}, false},
        PointCase{"RoundedCornerCut", RoundedRect({0, 0, 10, 10}, 4), {0.5f, 0.5f}, false},
        PointCase{"ArcWithinSweep", Arc({0, 0}, 10, -45, 45, 2), {10, 0}, true},
        PointCase{"ArcOutsideSweep", Arc({0, 0}, 10, -45, 45, 2), {-10, 0}, false},
        PointCase{"ArcAcrossZero", Arc({0, 0}, 10, 300, 60, 2), {9.6f, 2}, true},
        PointCase{"StrokeWideStart", Stroke({{0, 0}, {20, 0}}, 8, 1), {1, 3.5f}, true},
        PointCase{"StrokeThinEnd", Stroke({{0, 0}, {20, 0}}, 8, 1), {19, 2}, false},
        PointCase{"HalfPlaneBehind", HalfPlane({5, 0}, {1, 0}), {4, 100}, true},
        PointCase{"SmoothUnionBridges",
                  SmoothUnion(Circle({0, 0}, 3), Circle({7, 0}, 3), 4),
                  {3.5f, 0},
                  true}),
    testing::CaseName());

TEST(ShapeBaking, LooksUpWhatItWouldHaveComputed) {
    const Shape rough =
        Polygon(SmoothLoop({{4, 4}, {40, 8}, {36, 30}, {10, 36}}, 6)).Displaced(2, [](Vec2 p) {
            return std::sin(p.x * 0.7f) * 1.5f;
        });
    // Later measurements of the baked shape come from a grid, which the uneven outline of rough
    // puts to the test.
    const Shape baked = rough.Baked();
    // Odd steps make the points fall at varied places between the grid's samples, where the lookup
    // has to interpolate.
    for (float y = 0; y < 40; y += 1.37f) {
        for (float x = 0; x < 44; x += 1.13f) {
            const float d = rough.DistanceAt({x, y});
            // Accuracy is asked for only within 2 of the outline, the region that decides coverage
            // and soft edges. Farther off, the point below just has to be clearly outside.
            if (std::abs(d) < 2) {
                EXPECT_NEAR(baked.DistanceAt({x, y}), d, 0.2f) << x << "," << y;
            }
        }
    }
    EXPECT_GT(baked.DistanceAt({-100, -100}), 50) << "far outside the grid is far outside";
}

// A union leaves out a part where that part is surely farther than the nearest so far (from
// the part's bounds): what it measures must stay exactly what measuring every part gives, for
// each kind of shape that promises to lie within its bounds, and for one that promises nothing.
TEST(ShapeUnion, MeasuresExactlyTheNearestPartWhereverItLeavesOneOut) {
    const Shape rough =
        Polygon(SmoothLoop({{30, 30}, {52, 34}, {48, 50}, {34, 54}}, 4)).Displaced(3, [](Vec2 p) {
            return std::sin(p.x * 0.9f) * 4;
        });
    // Inside for y above 60 at any x, so it runs on past the sides of its stated box. A union that
    // judged this shape by its box would leave it out where it is in fact the nearest.
    const Shape unbounded{Box{0, 50, 80, 80}, [](Vec2 p) { return (60 - p.y) * 0.8f; }};
    const Shape parts[] = {
        Circle({10, 10}, 6),
        RoundedRect({60, 4, 76, 20}, 3).Rotated(30, {68, 12}),
        Stroke({{4, 40}, {20, 70}, {30, 76}}, 2, 6),
        Arc({64, 60}, 8, 200, 340, 3).Grown(1.5f),
        rough,
        rough.Baked().Moved({10, -20}),
        Polygon({{40, 2}, {50, 2}, {45, 12}}).Ring(1),
        Circle({20, 30}, 5) - Circle({22, 30}, 2),
        SmoothUnion(Circle({70, 40}, 3), Circle({76, 44}, 3), 4),
    };
    // Starts once from the unbounded shape and once from a bounded one. In the second round the
    // first circle is joined with itself, which must not change the minimum.
    for (const Shape& start : {unbounded, parts[0]}) {
        Shape all = start;
        std::vector<const Shape*> measured = {&start};
        for (const Shape& part : parts) {
            // Parts are joined one after another, so the union nests: each new part meets
            // everything gathered before it.
            all = all | part;
            measured.push_back(&part);
        }
        // The points reach 10 beyond the area on each side and fall close together, so they meet
        // many different orders of near and far parts.
        for (float y = -10; y < 90; y += 0.73f) {
            for (float x = -10; x < 90; x += 0.61f) {
                float nearest = measured[0]->DistanceAt({x, y});
                for (size_t i = 1; i < measured.size(); ++i)
                    nearest = std::min(nearest, measured[i]->DistanceAt({x, y}));
                // Stops at the first difference, as thousands of points follow. No tolerance is
                // given, because leaving a part out must not alter even the last bit.
                ASSERT_EQ(all.DistanceAt({x, y}), nearest) << x << "," << y;
            }
        }
    }
}

// Every segment measured, as a polygon's and a stroke's distance are defined.
float MeasuredOnEveryEdge(const std::vector<Vec2>& v, Vec2 p) {
    // The sign starts as outside and flips at each edge crossed, so the winding direction of the
    // outline makes no difference.
    float nearest = std::numeric_limits<float>::max(), sign = 1;
    // j trails i by one and starts at the last point, which brings in the closing edge from last
    // to first.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        // Clamping holds the nearest point on the edge itself and not on its endless line. Two
        // equal neighbours would make this 0/0, so the points must differ from one to the next.
        const float t = Clamp01(Dot(w, e) / Dot(e, e));
        const Vec2 off = w - e * t;
        nearest = std::min(nearest, std::sqrt(Dot(off, off)));
        // An edge counts as crossed only if it spans the height of p, with one end included and
        // the other not. A vertex exactly at that height is thus counted once and not twice. Even
        // an equivalent formula could round differently here and break the exact comparison.
        const bool up = p.y >= v[i].y, down = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((up && down && left) || (!up && !down && !left))
            sign = -sign;
    }
    return sign * nearest;
}

float MeasuredOnEverySegment(const std::vector<Vec2>& v, float startWidth, float endWidth, Vec2 p) {
    // Length travelled up to each point, so the width can taper along the real length of the
    // stroke and not by point number. The stroke must have some length, as the total is a divisor
    // below.
    std::vector<float> along(v.size(), 0.0f);
    for (size_t i = 1; i < v.size(); ++i) {
        const Vec2 step = v[i] - v[i - 1];
        along[i] = along[i - 1] + std::sqrt(Dot(step, step));
    }
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < v.size(); ++i) {
        const Vec2 e = v[i] - v[i - 1], w = p - v[i - 1];
        const float t = Clamp01(Dot(w, e) / Dot(e, e));
        const Vec2 off = w - e * t;
        // Position along the whole stroke from 0 to 1: at 0.5, widths of 9 and 1.5 give 5.25.
        const float s = Lerp(along[i - 1], along[i], t) / along.back();
        // Half the width is taken off before the minimum, since a thicker segment can win over one
        // whose middle line is closer.
        nearest =
            std::min(nearest, std::sqrt(Dot(off, off)) - Lerp(startWidth, endWidth, s) * 0.5f);
    }
    return nearest;
}

// Long outlines are measured in runs of segments, and a run surely farther than the nearest
// so far is left out: the distance must stay exactly what measuring every segment gives.
TEST(ShapeOutlines, MeasureExactlyWhatEverySegmentGives) {
    std::vector<Vec2> star;
    // Fourteen points alternate between a reach of 40 and 16, giving seven spikes, flattened to
    // 0.8 of their height. Smoothed in 4 steps per point, the loop has 56 edges, which is long
    // enough to be split into runs.
    for (int i = 0; i < 14; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 14;
        const float reach = i % 2 == 0 ? 40.0f : 16.0f;
        star.push_back({50 + std::cos(angle) * reach, 40 + std::sin(angle) * reach * 0.8f});
    }
    const std::vector<Vec2> loop = SmoothLoop(star, 4);
    const std::vector<Vec2> wave = SmoothPath({{5, 70}, {30, 20}, {55, 75}, {80, 15}, {95, 60}}, 6);
    // A short outline, tested next to the long ones.
    const std::vector<Vec2> triangle = {{10, 10}, {30, 12}, {18, 30}};
    const Shape polygon = Polygon(loop), stroke = Stroke(wave, 9, 1.5f), small = Polygon(triangle);
    // Goes well outside the shapes, where whole runs can be left out, as well as close in, where
    // they cannot.
    for (float y = -30; y < 110; y += 0.77f) {
        for (float x = -30; x < 130; x += 0.69f) {
            ASSERT_EQ(polygon.DistanceAt({x, y}), MeasuredOnEveryEdge(loop, {x, y}))
                << x << "," << y;
            ASSERT_EQ(small.DistanceAt({x, y}), MeasuredOnEveryEdge(triangle, {x, y}))
                << x << "," << y;
            ASSERT_EQ(stroke.DistanceAt({x, y}), MeasuredOnEverySegment(wave, 9, 1.5f, {x, y}))
                << x << "," << y;
        }
    }
}

// The same distance with no promise about its slope: every pixel of its box is measured.
Shape Unpromising(const Shape& shape) {
    // The lambda keeps its own copy of the shape, so a temporary may be passed in. The box and the
    // distances stay the same; only the slope is lost.
    return Shape(shape.Bounds(), [shape](Vec2 p) { return shape.DistanceAt(p); });
}

struct SlopeCase {
    std::string name;
    Shape shape;
};

class PainterSlopes : public ::testing::TestWithParam<SlopeCase> {};

// A fill passes over pixels that its shape's slope says are surely outside and paints surely
// covered ones without measuring them: the picture must be exactly the one that measuring
// every pixel gives, whole and as a draft, wrapped round a tile or not.
TEST_P(PainterSlopes, PaintExactlyWhatMeasuringEveryPixelGives) {
    const Shape& shape = GetParam().shape;
    // With a slope of 0 both pictures would be measured pixel by pixel, and their being equal
    // would prove nothing.
    ASSERT_GT(shape.Slope(), 0) << "promises no slope, so nothing would be passed over";
    for (int step : {1, 2}) {
        for (bool wrap : {false, true}) {
            // Runs the same stack of fill, soft fill, glow and outline on the shape it is given,
            // so a difference in any of these ways of painting shows up in the bytes.
            const auto painted = [&](const Shape& s) {
                PixelImage image(64, 48);
                image.draftStep = step;
                Painter p(image, wrap);
                p.Fill(s,
                       LinearGradient({0, 0}, {0, 48}, {{0, kRed}, {1, WithAlpha(kBlue, 0.7f)}}));
                p.FillSoft(s, 3, Solid(WithAlpha(kWhite, 0.4f)));
                p.Glow(s, 6, WithAlpha(kBlue, 0.5f));
                p.FillOutlined(s.Moved({3, 2}), Solid(kWhite), kRed, 2);
                return image.rgba;
            };
            // Compares the full buffers for each of the four mixes of draft step and wrapping.
            ASSERT_EQ(painted(shape), painted(Unpromising(shape)))
                << "step " << step << (wrap ? ", wrapped" : "");
        }
    }
}

// Between them the shapes combine, turn, taper, bake, ring, mirror and melt. WideTile runs from
// -10 to 80, wider than the 64 pixel tile, which tests wrapping for a shape that covers its own
// copies.
INSTANTIATE_TEST_SUITE_P(
    Painter, PainterSlopes,
    ::testing::Values(
        SlopeCase{"Circle", Circle({30, 24}, 17)},
        SlopeCase{"TurnedBox", RoundedRect({10, 10, 54, 36}, 6).Rotated(25, {32, 23})},
        SlopeCase{"LongPolygon",
                  Polygon(SmoothLoop({{4, 40}, {20, 4}, {60, 10}, {50, 44}, {30, 30}}, 6))},
        SlopeCase{"TaperedStroke",
                  Stroke(SmoothPath({{2, 44}, {20, 10}, {44, 40}, {62, 6}}, 5), 10, 2)},
        SlopeCase{"BakedStrokes", (Stroke({{10, 46}, {14, 20}, {8, 2}}, 7, 2) |
                                   Line({12, 24}, {40, 14}, 4) | Circle({50, 30}, 9))
                                      .Baked()},
        SlopeCase{"ArcRing", Arc({32, 24}, 16, 200, 60, 5).Ring(2)},
        SlopeCase{"Fan", Circle({32, 30}, 20) & HalfPlane({32, 30}, {0, 1})},
        SlopeCase{"Mirrored",
                  Polygon({{4, 4}, {40, 10}, {20, 40}}).Scaled({-1.2f, 0.8f}, {32, 24})},
        SlopeCase{"Melted", SmoothUnion(Circle({20, 24}, 10), RoundedRect({30, 8, 60, 40}, 4), 6)},
        SlopeCase{"WideTile", RoundedRect({-10, 20, 80, 40}, 8) - Circle({32, 30}, 6)}),
    testing::CaseName());

// Zero means no promise, and one such part is enough to take it from a whole union. A slope of 1
// says that the distance changes by no more than 1 per unit moved: 5 outside, the outline is at
// least 5 away.
TEST(PainterSlopes, NoisyShapesAndEllipsesPromiseNone) {
    EXPECT_EQ(Circle({0, 0}, 4).Displaced(2, [](Vec2 p) { return p.x; }).Slope(), 0);
    EXPECT_EQ(Ellipse({0, 0}, {4, 2}).Slope(), 0);
    EXPECT_EQ((Circle({0, 0}, 4) | Ellipse({0, 0}, {4, 2})).Slope(), 0);
    EXPECT_EQ(Unpromising(Circle({0, 0}, 4)).Slope(), 0);
    EXPECT_EQ((Circle({0, 0}, 4) - Circle({1, 0}, 2)).Slope(), 1);
}

TEST(PaintGradients, HitTheirStopsAndClampBeyond) {
    const Paint ramp = LinearGradient({0, 0}, {10, 0}, {{0, kRed}, {1, kBlue}});
    // Only the position along the line counts, so a y of 5 changes nothing. Points before the
    // start or past the end take the colour of the nearest stop.
    EXPECT_EQ(ramp({0, 5}), kRed);
    EXPECT_EQ(ramp({10, 5}), kBlue);
    EXPECT_EQ(ramp({-5, 0}), kRed);
    EXPECT_EQ(ramp({25, 0}), kBlue);
    EXPECT_NEAR(ramp({5, 0}).r, 0.5f, 1e-5f);
    const Paint ring = RadialGradient({0, 0}, {4, 2}, {{0, kWhite}, {1, kRed}});
    // The radii are 4 across and 2 down, so both points lie on the ellipse's rim, at the last
    // stop.
    EXPECT_EQ(ring({4, 0}), kRed);
    EXPECT_EQ(ring({0, 2}), kRed);
}

TEST(PaintGradients, FadeToTransparentKeepsTheColour) {
    // Mixing the channels directly would give a red of 0.5 and a dark fringe. Weighted by alpha,
    // the invisible black adds nothing: (1 * 0.5) / 0.5 = 1, while alpha still falls to 0.5.
    const Color half = SampleStops({{0, kRed}, {1, Color{0, 0, 0, 0}}}, 0.5f);
    EXPECT_NEAR(half.r, 1, 1e-5f);
    EXPECT_NEAR(half.g, 0, 1e-5f);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    // With no stops at all the result is fully transparent.
    EXPECT_EQ(SampleStops({}, 0.5f).a, 0);
}

// Neither 13 nor 30 divides the period of 100, yet the noise has to repeat. Starting at -20 brings
// in negative positions, and the small tolerance allows for rounding at the shifted x.
TEST(SeamlessNoise, RepeatsExactlyAcrossItsPeriod) {
    const SeamlessNoise noise(7, 100);
    for (float y = 0; y < 50; y += 3.3f) {
        for (float x = -20; x < 100; x += 2.9f) {
            EXPECT_NEAR(noise.At({x, y}, 13), noise.At({x + 100, y}, 13), 1e-4f);
            EXPECT_NEAR(noise.Fractal({x, y}, 30, 4), noise.Fractal({x - 100, y}, 30, 4), 1e-4f);
        }
    }
}

TEST(SeamlessNoise, IsSmoothBoundedAndSeeded) {
    const SeamlessNoise a(1, 256), b(2, 256);
    int differ = 0;
    for (float x = 0; x < 256; x += 1) {
        const float v = a.Fractal({x, 17}, 32, 3);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
        // Neighbouring pixels may differ by less than 0.1, which rules out jumps from one column
        // to the next.
        EXPECT_LT(std::abs(a.At({x + 1, 17}, 32) - a.At({x, 17}, 32)), 0.1f) << x;
        differ += std::abs(v - b.Fractal({x, 17}, 32, 3)) > 0.01f ? 1 : 0;
    }
    // Two seeds must disagree by more than 0.01 in over half of the 256 columns.
    EXPECT_GT(differ, 128) << "the seed barely changes the noise";
}

TEST(SmoothCurves, PassThroughTheirPoints) {
    const std::vector<Vec2> points{{0, 0}, {10, 5}, {20, 0}, {30, 5}};
    const std::vector<Vec2> path = SmoothPath(points, 4);
    // Four points have three spans of 4 steps each, plus the final point: 3 * 4 + 1 = 13. Each
    // given point therefore sits at a multiple of 4.
    ASSERT_EQ(path.size(), 13u);
    EXPECT_EQ(path.front(), points.front());
    EXPECT_EQ(path[4], points[1]);
    EXPECT_EQ(path.back(), points.back());
    const std::vector<Vec2> loop = SmoothLoop(points, 4);
    // Closing the loop adds a fourth span, and the first point is not repeated at the end: 4 * 4 =
    // 16.
    ASSERT_EQ(loop.size(), 16u);
    EXPECT_EQ(loop[8], points[2]);
    EXPECT_EQ(SmoothLoop({{0, 0}, {1, 1}}, 4).size(), 2u) << "too few points to curve";
}

}  // namespace
}  // namespace korvana::draw
