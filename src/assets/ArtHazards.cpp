// Man-made dangers: the anchored sea mine and its chain, the torpedo with its thrust flame,
// and the marker that warns of a torpedo about to come in from the right.
#include <cmath>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr Color kAlarmRed = Hex(0xff3b3b);
constexpr Color kAlarmYellow = Hex(0xffd23a);

void PaintMine(PixelImage& image) {
    Painter p(image);
    const Vec2 c{32, 31};
    constexpr float r = 18;
    // Spikes point between the lamp on top and the chain ring underneath.
    for (int i = 0; i < 8; ++i) {
        // The half step gives 22.5, 67.5, 112.5 degrees and so on, so no spike falls on 90 or 270,
        // straight down or up.
        const float a = (i * 45 + 22.5f) * kDegToRad;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // Each spike starts 2 pixels inside the body, which is painted later and covers the root,
        // and ends 8 pixels outside it.
        PaintBody(p, Stroke({c + dir * (r - 2), c + dir * (r + 8)}, 8, 2.8f), kSteel, 1.5f);
        p.Fill(Circle(c + dir * (r + 8), 1.4f), Lighter(kSteel, 0.5f));
    }
    // Painted before the body, whose bottom edge at y 49 overlaps the ring's top, so the ring
    // seems to hang from behind it.
    p.FillOutlined(Circle({32, 52}, 3.2f).Ring(2), Solid(kIron), kOutline, 1.2f);
    const Shape body = Circle(c, r);
    PaintBody(p, body, kIron);
    p.Fill(Ellipse(c, {r, 3.2f}) & body, Darker(kIron, 0.35f));
    for (int i = 0; i < 7; ++i) {
        // Seven rivets spread evenly from x 19 to 45, 5 pixels in from either side of the body.
        const float x = c.x - r + 5 + i * (2 * r - 10) / 6;
        p.Fill(Circle({x, c.y}, 1.1f), Lighter(kIron, 0.5f));
    }
    PaintShine(p, {24, 22}, {6, 3.5f}, 0.5f);
    PaintLamp(p, {32, 14.5f}, 3, kAlarmRed);
}

// Links alternately face-on and edge-on, 16 pixels a pair, so the chain tiles vertically.
void PaintMineChain(PixelImage& image) {
    Painter p(image);
    // The image's height must stay a multiple of this for the ends to join; the registered 128 is
    // eight pairs.
    constexpr float kPitch = 16;
    const float cx = image.width * 0.5f;
    // Starts a pair above the image and runs past its bottom, because links cross the edges. The
    // edge-on link of the pair at y -16 spans -9 to 1, and so fills the top row as the last pair
    // fills the bottom one.
    for (float y = -kPitch; y < image.height + kPitch; y += kPitch) {
        // The edge-on link goes under its own ring and, at its lower end, under the next pair's
        // ring, which starts at y + 15.
        const Shape edge = Line({cx, y + 7}, {cx, y + 17}, 2);
        p.FillOutlined(edge, Solid(Darker(kSteel, 0.25f)), kOutline, 0.6f);
        const Shape ring = RoundedRect({cx - 1.7f, y - 1, cx + 1.7f, y + 9}, 1.7f).Ring(1.4f);
        p.FillOutlined(ring,
                       LinearGradient({cx - 3, 0}, {cx + 3, 0},
                                      {{0, Lighter(kSteel, 0.2f)}, {1, Darker(kSteel, 0.4f)}}),
                       kOutline, 0.6f);
    }
}

// Nose to the left: it flies right to left, towards the submarine.
void PaintTorpedo(PixelImage& image) {
    Painter p(image);
    for (float side : {-1.0f, 1.0f}) {
        // The fins are rooted at y 8 and 18, inside the hull's 5.5 to 20.5, so the hull painted
        // next covers the roots.
        const float y = 13 + side * 5;
        const Shape fin = Polygon(
            SmoothLoop({{82, y}, {95, 13 + side * 9.5f}, {100, 13 + side * 9.5f}, {97, y}}, 2));
        PaintBody(p, fin, Darker(kSteel, 0.2f), 1.5f);
    }
    // The nose ellipse and the hull share the same height of 15 pixels, and the smooth union
    // blends them without a visible step.
    const Shape body =
        SmoothUnion(Ellipse({20, 13}, {15, 7.5f}), RoundedRect({18, 5.5f, 92, 20.5f}, 4), 6)
            .Baked();
    PaintBody(p, body, kSteel);
    // Darkens only the nose, left of x 14.
    p.Fill(body & HalfPlane({14, 0}, {1, 0}), WithAlpha(Darker(kSteel, 0.45f), 0.8f));
    // Shrunk by half a pixel, so the red band does not paint over the hull's outline.
    const Shape band = body.Grown(-0.5f) & RoundedRect({34, 0, 41, 26}, 0);
    p.Fill(band, LinearGradient({0, 5}, {0, 21},
                                {{0, Lighter(kAlarmRed, 0.3f)}, {1, Darker(kAlarmRed, 0.35f)}}));
    for (float x : {58.0f, 80.0f})
        p.Fill(body & RoundedRect({x, 0, x + 1.2f, 26}, 0), Darker(kSteel, 0.5f));
    PaintBody(p, RoundedRect({91, 9.5f, 99, 16.5f}, 2), Darker(kSteel, 0.3f), 1.5f);
    PaintShine(p, {50, 9}, {24, 1.8f}, 0.5f);
}

// Thrust pointing right, out of the torpedo's tail at the left edge.
void PaintTorpedoFlame(PixelImage& image) {
    Painter p(image);
    struct Layer {
        float length, half;
        Color color;
    };
    const Shape glow = Ellipse({12, 11}, {30, 9});
    // The gradient fades to nothing 40 pixels right of its centre at x 4, just beyond the
    // ellipse's end at 42, so the glow has no hard tip.
    p.Fill(glow,
           RadialGradient({4, 11}, {40, 10}, {{0, Hex(0xff8a2a, 0.5f)}, {1, Hex(0xff8a2a, 0)}}));
    // Longest and widest first: each shorter, paler tongue lies on the one before, which leaves
    // the pale core on top. The longest ends at x 44 of 48.
    for (const Layer& l : {Layer{44, 8, Hex(0xff6a1f, 0.9f)}, Layer{32, 5.5f, Hex(0xffc23a)},
                           Layer{18, 3, Hex(0xfff6d0)}}) {
        // The tongues begin at x -4, so their rounded back ends fall outside the image and the
        // flame meets the left edge at nearly full width.
        const Shape tongue = Polygon(SmoothLoop({{-4, 11 - l.half},
                                                 {l.length * 0.45f, 11 - l.half * 0.8f},
                                                 {l.length, 11},
                                                 {l.length * 0.45f, 11 + l.half * 0.8f},
                                                 {-4, 11 + l.half}},
                                                4));
        p.FillSoft(tongue, 1, Solid(l.color));
    }
}

void PaintWarning(PixelImage& image) {
    Painter p(image);
    // The points are the triangle before it grows by 4 pixels, so the sign is larger than they
    // suggest: its bottom edge lies at y 48, not 44.
    const Shape sign = Polygon({{28, 10}, {47, 44}, {9, 44}}).Grown(4).Baked();
    p.Glow(sign, 6, WithAlpha(kAlarmRed, 0.5f));
    PaintBody(p, sign, kAlarmRed);
    p.Fill(sign.Grown(-3).Ring(1.5f), WithAlpha(Lighter(kAlarmRed, 0.55f), 0.8f));
    // The bar narrows downwards, and bar and dot are joined into one shape so that a single call
    // outlines both.
    const Shape mark = Stroke({{28, 20}, {28, 33}}, 5.5f, 4) | Circle({28, 39.5f}, 2.8f);
    p.FillOutlined(mark, Solid(kAlarmYellow), kOutline, 1.5f);
}

}  // namespace

void RegisterHazards(AssetCatalog& catalog) {
    // The sizes are tied to the painters' pixel positions; only the chain reads its image's size,
    // for its middle and its number of links.
    catalog.AddSprite("mine", 64, 64, PaintMine);
    catalog.AddSprite("mine_chain", 8, 128, PaintMineChain);
    catalog.AddSprite("torpedo", 104, 26, PaintTorpedo);
    catalog.AddSprite("torpedo_flame", 48, 22, PaintTorpedoFlame);
    catalog.AddSprite("warning", 56, 56, PaintWarning);
}

}  // namespace korvana::art
