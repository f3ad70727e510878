// What the submarine collects: coins, the four powerup orbs and the glow they trail, and
// the sonic blast that the sonic powerup sends ahead.
#include <cmath>
#include <functional>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"
#include "platform/Random.hpp"

namespace korvana::art {

namespace {

using namespace draw;

// Shared by the sonic orb and the inner waves of the blast, so the pickup and its effect match.
constexpr Color kSonicViolet = Hex(0xa65cff);
constexpr Color kSonicCyan = Hex(0x6fe6ff);

void PaintCoin(PixelImage& image) {
    Painter p(image);
    PaintCoinFace(p, {16, 16}, 14.5f);
}

// A glass orb of one colour with a white icon inside it.
void PaintOrb(Painter& p, Color color, const std::function<void(Painter&)>& icon) {
    // The middle of the 52-pixel picture. A radius of 18 leaves 8 pixels on each side for the
    // outline and the glow, so a larger orb needs a larger picture.
    const Vec2 c{26, 26};
    constexpr float r = 18;
    const Shape orb = Circle(c, r);
    p.Glow(orb, 6, WithAlpha(color, 0.45f));
    p.FillOutlined(
        orb,
        RadialGradient(
            {22, 20}, {26, 26},
            {{0.0f, Lighter(color, 0.45f)}, {0.65f, color}, {1.0f, Darker(color, 0.45f)}}),
        kOutline, kOutlineWidth);
    p.Fill(orb.Grown(-1.5f).Ring(1.5f), WithAlpha(Lighter(color, 0.6f), 0.7f));
    // Drawn between the glass and the highlight, so the gleam at the upper left passes over the
    // icon and it seems to sit inside the orb.
    icon(p);
    p.FillSoft(Arc(c, r - 4, 200, 250, 3), 1, Solid(WithAlpha(kWhite, 0.7f)));
}

void PaintSpeedIcon(Painter& p) {
    for (float x : {18.0f, 27.0f})
        PaintSymbol(p, Stroke({{x, 17}, {x + 7, 26}, {x, 35}}, 4, 4));
}

void PaintShieldIcon(Painter& p) {
    PaintSymbol(
        p, Polygon(SmoothLoop({{26, 15}, {35, 18}, {34, 27}, {26, 37}, {18, 27}, {17, 18}}, 3)));
}

void PaintSonicIcon(Painter& p) {
    // The dot and arcs are joined before painting, so they are filled and edged in one pass. The
    // arcs are 5 pixels apart and 2.8 wide, leaving gaps of 2.2 between them.
    Shape waves = Circle({19, 26}, 3);
    for (float r : {6.0f, 11.0f, 16.0f})
        waves = waves | Arc({17, 26}, r, -45, 45, 2.8f);
    PaintSymbol(p, waves);
}

void PaintReviveIcon(Painter& p) {
    // The two lobes are joined plainly, which keeps the notch between them. Only the join with the
    // point below is smoothed.
    const Shape heart = SmoothUnion(Circle({21, 23}, 6) | Circle({31, 23}, 6),
                                    Polygon({{15.5f, 25}, {26, 37}, {36.5f, 25}}), 3);
    PaintSymbol(p, heart);
    const Color green = Hex(0x2fc95c);
    p.Fill(RoundedRect({24.5f, 20, 27.5f, 31}, 1) | RoundedRect({20.5f, 24, 31.5f, 27}, 1), green);
}

void PaintPickupTrail(PixelImage& image) {
    Painter p(image);
    const float w = static_cast<float>(image.width);
    // The ellipse is centred on the left edge, so only its right half is in the picture: brightest
    // at the left, gone at the right.
    p.Fill(Ellipse({0, 12}, {w, 9}), RadialGradient({0, 12}, {w, 9},
                                                    {{0.0f, WithAlpha(kWhite, 0.55f)},
                                                     {0.5f, WithAlpha(kWhite, 0.2f)},
                                                     {1.0f, WithAlpha(kWhite, 0)}}));
    // A fixed seed gives the same specks every time. Place and size come from one sequence, so an
    // extra draw changes the specks after it.
    Random random(0x7ea1);
    for (int i = 0; i < 6; ++i) {
        const float x = random.Range(8.0f, w - 16);
        const Vec2 at{x, 12 + random.Range(-5.0f, 5.0f)};
        // Specks dim with distance from the left edge. With a width of 80, one at x = 8 gets 0.9
        // of the full 0.8 alpha, one at x = 64 only 0.2 of it.
        const float fade = 1 - x / w;
        p.Glow(Circle(at, random.Range(0.8f, 1.6f)), 2, WithAlpha(kWhite, 0.8f * fade));
    }
}

// Concentric sound waves bulging to the right, the direction the blast travels. Each wave
// stops short of the picture's edges and fades out towards its ends.
void PaintSonicBlast(PixelImage& image) {
    Painter p(image);
    // The arcs' centre lies 44 pixels left of the picture, so only their right-hand bulge is seen.
    const Vec2 c{-44, image.height * 0.5f};
    const float reach = image.height * 0.5f - 12;
    // Half the angle a wave may span: the smaller of what keeps its ends 12 pixels from the top
    // and bottom, and what keeps them at x = 10 or beyond. The picture is 192 high, so radius 121
    // is held by its height at about 44 degrees, and radius 76 by the left limit at about 45. The
    // radius must be at least 54, or the argument of acos passes 1 and the result is not a number.
    auto spread = [&](float radius) {
        const float degrees = std::asin(std::min(reach / radius, 1.0f)) / kDegToRad;
        return std::min(degrees, std::acos((-c.x + 10) / radius) / kDegToRad);
    };
    // A broad, faint band goes down first as a haze behind the crisp waves.
    PaintFadingArc(p, c, 98, 0, spread(98), 36, WithAlpha(kSonicViolet, 0.22f));
    struct Wave {
        float radius, width;
        Color color;
    };
    for (const Wave w :
         {Wave{76, 3, WithAlpha(kSonicViolet, 0.5f)}, Wave{92, 4, WithAlpha(kSonicViolet, 0.7f)},
          Wave{107, 5, WithAlpha(Lerp(kSonicViolet, kSonicCyan, 0.5f), 0.85f)},
          Wave{121, 6, WithAlpha(Lighter(kSonicCyan, 0.3f), 0.95f)}})
        PaintFadingArc(p, c, w.radius, 0, spread(w.radius), w.width, w.color);
}

}  // namespace

void RegisterPickups(AssetCatalog& catalog) {
    catalog.AddSprite("coin", 32, 32, PaintCoin);
    struct Pickup {
        const char* name;
        Color color;
        void (*icon)(Painter&);
    };
    for (const Pickup& pickup : {Pickup{"pickup_speed", Hex(0xff8a1c), PaintSpeedIcon},
                                 Pickup{"pickup_shield", Hex(0x2ec8f0), PaintShieldIcon},
                                 Pickup{"pickup_sonic", kSonicViolet, PaintSonicIcon},
                                 Pickup{"pickup_revive", Hex(0x3ad16a), PaintReviveIcon}}) {
        // Copied into the lambda, because the list being looped over is a temporary that ends with
        // the loop.
        catalog.AddSprite(pickup.name, 52, 52, [pickup](PixelImage& image) {
            Painter p(image);
            PaintOrb(p, pickup.color, pickup.icon);
        });
    }
    catalog.AddSprite("pickup_trail", 80, 24, PaintPickupTrail);
    catalog.AddSprite("sonic_blast", 96, 192, PaintSonicBlast);
}

}  // namespace korvana::art
