/*
 * Turns plain shapes into the finished look that the themes share: shaded bodies, lamps,
 * portholes, coins, symbols, burnt plating and kelp. PaintBody is the base that portholes and
 * coins start from, laying their details over it, and PaintShine adds the gleam to coins and lit
 * glass. The painters work in layers straight onto the Painter they are given, so the order of the
 * calls decides what covers what. Charred and KelpShape paint nothing and return a colour and a
 * shape for the caller to use. No state is kept here between calls: chance comes from a seed or
 * from the caller's generator.
 */
#include "assets/ArtStyle.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Random.hpp"

namespace korvana::art {

using namespace draw;

// The gradient is fitted to the body's bounds, so a body of any size runs from light at the top to
// dark at the bottom. Shade and rim light are then added as crescents, each made by cutting a
// shifted copy of the shape out of itself.
void PaintBody(Painter& p, const Shape& body, Color base, float outline) {
    const Box b = body.Bounds();
    const float height = b.y1 - b.y0;
    p.FillOutlined(
        body,
        LinearGradient({0, b.y0}, {0, b.y1},
                       {{0.0f, Lighter(base, 0.35f)}, {0.45f, base}, {1.0f, Darker(base, 0.4f)}}),
        kOutline, outline);
    // Taking away a copy moved up leaves a crescent along the bottom. It is 0.16 of the height, so
    // 4.8 pixels for a body 30 high; the limits keep it visible on small bodies and narrow on big
    // ones.
    const float shadow = std::clamp(height * 0.16f, 2.0f, 8.0f);
    p.FillSoft(body - body.Moved({0, -shadow}), 1.5f, Solid(Darker(WithAlpha(base, 0.45f), 0.6f)));
    const float rim = std::clamp(height * 0.07f, 1.5f, 3.5f);
    // Shrunk first so that the light along the top stays clear of the outline. Here the copy moves
    // down, which leaves the upper edge.
    const Shape inner = body.Grown(-1.5f);
    p.FillSoft(inner - inner.Moved({0, rim}), 0.8f, Solid(WithAlpha(kWhite, 0.45f)));
}

void PaintShine(Painter& p, Vec2 centre, Vec2 radii, float alpha) {
    // The gradient has the same radii as the ellipse, so the gleam reaches zero just at its
    // border.
    p.Fill(Ellipse(centre, radii), RadialGradient(centre, radii,
                                                  {{0.0f, WithAlpha(kWhite, alpha)},
                                                   {0.6f, WithAlpha(kWhite, alpha * 0.6f)},
                                                   {1.0f, WithAlpha(kWhite, 0)}}));
}

void PaintLamp(Painter& p, Vec2 centre, float radius, Color light) {
    // The halo reaches 2.6 times the lamp's radius, so a lamp of radius 5 needs 13 pixels round
    // it. It is painted before the lamp, which covers its bright middle.
    const float halo = radius * 2.6f;
    p.Fill(Circle(centre, halo), RadialGradient(centre, {halo, halo},
                                                {{0.0f, WithAlpha(light, 0.55f)},
                                                 {0.4f, WithAlpha(light, 0.2f)},
                                                 {1.0f, WithAlpha(light, 0)}}));
    p.FillOutlined(Circle(centre, radius),
                   RadialGradient(centre, {radius, radius},
                                  {{0.0f, kWhite}, {0.5f, Lighter(light, 0.5f)}, {1.0f, light}}),
                   kOutline, 1.5f);
}

void PaintPorthole(Painter& p, Vec2 centre, float radius, Color rim, bool lit) {
    const Shape frame = Circle(centre, radius);
    PaintBody(p, frame, rim, 1.5f);
    const float glassRadius = radius * 0.68f;
    const Shape glass = Circle(centre, glassRadius);
    if (!lit) {
        p.Fill(glass, RadialGradient(centre, {glassRadius, glassRadius},
                                     {{0.0f, Hex(0x1c2329)}, {1.0f, Hex(0x080b0e)}}));
        // A star of cracks across the dead glass.
        for (float angle : {20.0f, 110.0f, 200.0f, 290.0f}) {
            const float a = angle * kDegToRad;
            const Vec2 tip = centre + Vec2{std::cos(a), std::sin(a)} * glassRadius;
            // Cracks start a little off the centre, which makes the star uneven, and are trimmed
            // to the glass so that none runs onto the frame.
            p.Fill(Line(centre + Vec2{1, -1}, tip, 0.9f) & glass, Hex(0x6b7780, 0.8f));
        }
        return;
    }
    // The light's centre is moved up and to the left. The far side of the glass is then about 1.42
    // glass radii away, still within the gradient's 1.5, so the shading goes on changing right up
    // to the edge.
    p.Fill(glass,
           RadialGradient(
               centre + Vec2{-glassRadius * 0.3f, -glassRadius * 0.3f},
               {glassRadius * 1.5f, glassRadius * 1.5f},
               {{0.0f, Lighter(kGlass, 0.6f)}, {0.5f, kGlass}, {1.0f, Darker(kGlass, 0.45f)}}));
    p.Glow(glass, radius * 0.6f, WithAlpha(kGlass, 0.25f));
    PaintShine(p, centre + Vec2{-glassRadius * 0.35f, -glassRadius * 0.4f},
               {glassRadius * 0.45f, glassRadius * 0.3f}, 0.9f);
}

void PaintFadingArc(Painter& p, Vec2 centre, float radius, float facing, float spread, float width,
                    Color color) {
    const Shape arc = Arc(centre, radius, facing - spread, facing + spread, width);
    // Builds a paint with the given peak alpha, used once for the glow and once for the arc.
    // Everything is captured by value, because the paint is used after this call has returned.
    auto fading = [=](float alpha) -> Paint {
        return [=](Vec2 at) {
            const Vec2 q = at - centre;
            const float angle = std::atan2(q.y, q.x) / kDegToRad;
            // `remainder` brings the difference into -180 to 180, so an arc may cross the point
            // where atan2 jumps: facing 170 and angle -175 give 15, not -345. The result is 0 in
            // the middle and 1 or -1 at the ends, so `spread` must not be zero.
            const float off = std::remainder(angle - facing, 360.0f) / spread;
            // Halfway to an end, 0.75 of the alpha is left. Past the ends, where the grown glow
            // reaches, the clamp holds it at zero.
            return WithAlpha(color, alpha * Clamp01(1 - off * off));
        };
    };
    // Limited so that a very wide band, such as the 36-pixel one in the sonic blast, does not get
    // an equally wide glow.
    const float glow = std::min(width, 6.0f);
    p.FillSoft(arc.Grown(glow * 0.5f), glow, fading(color.a * 0.35f));
    p.Fill(arc, fading(color.a));
}

void PaintSymbol(Painter& p, const Shape& symbol, float edge) {
    p.FillOutlined(symbol, Solid(kWhite), WithAlpha(kOutline, 0.75f), edge);
}

void PaintCoinFace(Painter& p, Vec2 centre, float radius) {
    // Drawn at a 16-pixel radius around the origin, then placed and scaled.
    const float k = radius / 16;
    // Scaling is done about the origin, before the move. The other way round, the coin's position
    // would be scaled as well.
    auto place = [&](const Shape& s) { return s.Scaled({k, k}, {0, 0}).Moved(centre); };
    // Pulled in by the outline's width to leave room for the outline within `radius`.
    PaintBody(p, Circle(centre, radius - kOutlineWidth), kGold);
    p.Fill(Circle(centre, 11 * k).Ring(1.6f * k), Darker(kGold, 0.3f));
    p.Fill(Circle(centre + Vec2{0, 0.8f * k}, 11 * k).Ring(k),
           WithAlpha(Lighter(kGold, 0.5f), 0.7f));
    // A trident, embossed: dark where it is cut in, light along its lower edges.
    const Shape trident =
        place(Line({0, -7}, {0, 9}, 2.4f) | Arc({0, -3}, 5, 0, 180, 2.2f) |
              Line({-5, -3}, {-5, -7.5f}, 2.2f) | Line({5, -3}, {5, -7.5f}, 2.2f) |
              Polygon({{-2.2f, -7.5f}, {0, -11}, {2.2f, -7.5f}}));
    // The light copy, shifted down and to the right, goes first. The dark trident then covers all
    // but a sliver of it.
    p.Fill(trident.Moved({0.6f * k, 0.8f * k}), WithAlpha(Lighter(kGold, 0.6f), 0.9f));
    p.Fill(trident, Darker(kGold, 0.4f));
    PaintShine(p, centre + Vec2{-5.5f, -7} * k, Vec2{4.5f, 2.8f} * k, 0.8f);
}

Color Charred(Color base) {
    // The colour goes 0.6 of the way to its own grey, then 0.62 of the way to a sooty brown, so
    // about 0.15 of the original colour is left (0.4 times 0.38). Both targets carry the base's
    // alpha, so transparency is unchanged.
    const float grey = (base.r + base.g + base.b) / 3;
    const Color dull = Lerp(base, Color{grey, grey, grey, base.a}, 0.6f);
    return Lerp(dull, Hex(0x261e1a, base.a), 0.62f);
}

void PaintCharring(Painter& p, const Shape& body, uint32_t seed) {
    const Box b = body.Bounds();
    const SeamlessNoise soot(seed, b.x1 - b.x0 + 64);
    p.Fill(body, [&soot](Vec2 at) {
        const float n = soot.Fractal(at, 14, 3);
        // Noise up to 0.38 leaves the body bare, and soot is at its densest from about 0.67. At
        // 0.5 the alpha is 0.42 times 0.85, or about 0.36.
        return Hex(0x120c0a, Clamp01((n - 0.38f) * 3.5f) * 0.85f);
    });

    // Marks, holes and cracks all draw from this one sequence, so a seed gives the same damage
    // each time and an added draw moves whatever follows it.
    Random random(seed);
    // Burn marks and a couple of holes punched through the plating.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{random.Range(b.x0 + 10, b.x1 - 10), random.Range(b.y0 + 6, b.y1 - 4)};
        const Vec2 radii{random.Range(7.0f, 12.0f), random.Range(4.0f, 7.0f)};
        p.Fill(Ellipse(at, radii) & body,
               RadialGradient(at, radii, {{0, Hex(0x0a0605, 0.7f)}, {1, Hex(0x0a0605, 0)}}));
    }
    for (int i = 0; i < 2; ++i) {
        // Places are picked in the body's bounds and may miss the body itself, so what is painted
        // is trimmed to it. The margins need a body at least 28 pixels wide and 16 high, or the
        // lower limit passes the upper.
        const Vec2 at{random.Range(b.x0 + 14, b.x1 - 14), random.Range(b.y0 + 8, b.y1 - 8)};
        const float radius = random.Range(2.0f, 3.2f);
        const Shape hole = Circle(at, radius).Displaced(1.2f, [&soot](Vec2 q) {
            return (soot.At(q, 3) - 0.5f) * 2;
        });
        // A paler, slightly larger copy set a little lower goes down first and shows round the
        // hole as its torn edge, mostly below.
        p.Fill(hole.Grown(1.2f).Moved({0, 0.8f}) & body, Hex(0x9a8572, 0.55f));
        p.Fill(hole & body, Hex(0x050303));
    }
    // Cracks: jagged dark lines with a lit lower lip.
    for (int i = 0; i < 3; ++i) {
        std::vector<Vec2> crack{
            {random.Range(b.x0 + 10, b.x1 - 10), random.Range(b.y0 + 6, b.y1 - 6)}};
        for (int step = 0; step < 4; ++step) {
            crack.push_back(crack.back() +
                            Vec2{random.Range(-7.0f, 7.0f), random.Range(-6.0f, 6.0f)});
        }
        const Shape line = Stroke(crack, 2.2f, 0.6f) & body.Grown(-1);
        p.Fill(line.Moved({0.8f, 1.2f}), Hex(0x8c7a66, 0.5f));
        p.Fill(line, Hex(0x050302, 0.95f));
    }
}

Shape KelpShape(Random& random, Vec2 root, float height, const KelpLook& look) {
    std::vector<Vec2> stem;
    for (int i = 0; i <= 6; ++i) {
        const float t = i / 6.0f;
        // The sway is multiplied by t, so the stem stays fixed at the root and swings furthest at
        // the tip.
        stem.push_back(
            {root.x + std::sin(look.phase + t * look.waves) * look.sway * t, root.y - t * height});
    }
    stem = SmoothPath(stem, 4);
    Shape kelp = Stroke(stem, look.stemWidths.x, look.stemWidths.y);
    // Counts points of the smoothed stem, so changing the smoothing above also moves the leaves.
    // Writing i + 2 on the left keeps the last two points bare and avoids subtracting from an
    // unsigned size, which would wrap round on a very short stem.
    for (size_t i = look.firstLeaf; i + 2 < stem.size(); i += 3) {
        // i grows by 3, so i / 3 grows by one and the leaves change sides each time. Starting from
        // 3 the first goes left, and the next, at 6, goes right.
        const float side = (i / 3) % 2 == 0 ? 1.0f : -1.0f;
        const Vec2 tip = stem[i] + Vec2{side * random.Range(look.leafOut.x, look.leafOut.y),
                                        -random.Range(look.leafUp.x, look.leafUp.y)};
        // The leaf's midpoint is pushed outward and by bend.y, so the leaf arches instead of
        // running straight to its tip.
        const Vec2 bend = Lerp(stem[i], tip, 0.5f) + Vec2{side * look.bend.x, look.bend.y};
        kelp = kelp | Stroke({stem[i], bend, tip}, look.leafWidths.x, look.leafWidths.y);
    }
    return kelp.Baked();
}

}  // namespace korvana::art
