// What the submarine wears during a powerup: the shield bubble and the extra-speed pressure
// arcs at the nose and streaks behind. Translucent, so the sub and the water show through.
#include <cmath>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"
#include "platform/Random.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr Color kShieldCyan = Hex(0x5ce8ff);
constexpr Color kFoam = Hex(0xe6fbff);

void PaintShieldBubble(PixelImage& image) {
    Painter p(image);
    const Vec2 c{72, 72};
    constexpr float r = 62;
    const Shape bubble = Circle(c, r);
    p.Glow(bubble.Ring(2), 7, WithAlpha(kShieldCyan, 0.3f));
    p.Fill(bubble, RadialGradient(c, {r, r},
                                  {{0.0f, WithAlpha(kShieldCyan, 0.03f)},
                                   {0.7f, WithAlpha(kShieldCyan, 0.1f)},
                                   {0.94f, WithAlpha(kShieldCyan, 0.32f)},
                                   {1.0f, WithAlpha(Lighter(kShieldCyan, 0.4f), 0.6f)}}));
    p.Fill(bubble.Ring(2.5f), WithAlpha(Lighter(kShieldCyan, 0.5f), 0.9f));
    p.FillSoft(Arc(c, r - 9, 195, 255, 7), 2, Solid(WithAlpha(kWhite, 0.5f)));
    p.FillSoft(Arc(c, r - 7, 15, 60, 3), 1.5f, Solid(WithAlpha(kWhite, 0.28f)));
    p.FillSoft(Ellipse({40, 46}, {6, 3.5f}).Rotated(-45, {40, 46}), 1.5f,
               Solid(WithAlpha(kWhite, 0.75f)));
}

// Bow-wave arcs around the nose, which is at the left edge.
void PaintSpeedFront(PixelImage& image) {
    Painter p(image);
    struct Wave {
        float radius, spread, width, alpha;
    };
    for (const Wave w :
         {Wave{22, 56, 4.5f, 0.85f}, Wave{36, 46, 3.5f, 0.6f}, Wave{50, 36, 2.5f, 0.4f}})
        PaintFadingArc(p, {6, 32}, w.radius, 0, w.spread, w.width, WithAlpha(kFoam, w.alpha));
}

// Streaks and a wake trailing to the left, solid at the right where the sub's tail is.
void PaintSpeedTail(PixelImage& image) {
    Painter p(image);
    const float w = static_cast<float>(image.width);
    p.Fill(
        Ellipse({w * 0.72f, 20}, {w * 0.7f, 9}),
        RadialGradient({w, 20}, {w, 10},
                       {{0.0f, WithAlpha(kShieldCyan, 0.35f)}, {1.0f, WithAlpha(kShieldCyan, 0)}}));
    Random random(0x7a11);
    for (int i = 0; i < 9; ++i) {
        const float y = 5 + i * 3.75f + random.Range(-1.0f, 1.0f);
        const float start = random.Range(4.0f, 60.0f);
        const float end = w - random.Range(3.0f, 14.0f);
        const float thickness = 3.2f - std::abs(y - 20) * 0.11f;
        p.Fill(Line({start, y}, {end, y}, thickness),
               LinearGradient({start, 0}, {end, 0},
                              {{0.0f, WithAlpha(kFoam, 0)},
                               {0.7f, WithAlpha(kFoam, 0.55f)},
                               {1.0f, WithAlpha(kFoam, 0.9f)}}));
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{random.Range(20.0f, w - 20), random.Range(8.0f, 32.0f)};
        const float radius = random.Range(1.5f, 3.0f);
        p.Fill(Circle(at, radius).Ring(1), WithAlpha(kFoam, 0.6f));
    }
}

}  // namespace

void RegisterSubmarineEffects(AssetCatalog& catalog) {
    catalog.AddSprite("shield_bubble", 144, 144, PaintShieldBubble);
    catalog.AddSprite("speed_front", 64, 64, PaintSpeedFront);
    catalog.AddSprite("speed_tail", 128, 40, PaintSpeedTail);
}

}  // namespace korvana::art
