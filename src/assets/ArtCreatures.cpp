// The living obstacles: a glowing jellyfish that drifts up and down and an angry pufferfish.
#include <cmath>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr Color kJellyPink = Hex(0xff6fb5);
constexpr Color kPufferYellow = Hex(0xd6dc4a);

void PaintJellyfish(PixelImage& image) {
    Painter p(image);
    const Vec2 crown{28, 22};
    // Tentacles first, so the bell sits over their roots.
    for (int i = 0; i < 5; ++i) {
        // The roots stand at x 13, 20.5, 28, 35.5 and 43, evenly about the bell's middle at 28.
        const float root = 13 + i * 7.5f;
        std::vector<Vec2> curl;
        for (int k = 0; k <= 5; ++k) {
            const float t = k / 5.0f;
            // The sway is multiplied by t, so a tentacle stays fixed at its root and swings up to
            // 3.5 pixels at the tip. The i * 1.7 shifts the wave, so neighbours don't curl alike.
            // The tips end at y 68, inside the 72 pixel image.
            curl.push_back({root + std::sin(t * 5 + i * 1.7f) * 3.5f * t, 30 + t * 38});
        }
        const Shape tentacle = Stroke(SmoothPath(curl, 4), 2.6f, 0.8f);
        p.Glow(tentacle, 3, WithAlpha(kJellyPink, 0.3f));
        p.Fill(tentacle, WithAlpha(Lighter(kJellyPink, 0.3f), 0.75f));
    }
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> arm;
        for (int k = 0; k <= 4; ++k) {
            const float t = k / 4.0f;
            // The offset from the middle runs between 0 and 6 pixels and side mirrors it, so the
            // two arms' centre lines never cross.
            arm.push_back({28 + side * (3 + std::sin(t * 6) * 3), 30 + t * 26});
        }
        p.FillOutlined(Stroke(SmoothPath(arm, 4), 5, 2),
                       Solid(WithAlpha(Lighter(kJellyPink, 0.15f), 0.9f)),
                       WithAlpha(Darker(kJellyPink, 0.6f), 0.7f), 1);
    }

    // The ellipse is cut off flat at y 29, then six circles 7 pixels apart scallop that edge.
    // Their radius of 3.8 is more than half the spacing, so they overlap without gaps.
    Shape bell = Ellipse(crown, {21, 17}) & HalfPlane({0, 29}, {0, 1});
    for (int i = 0; i < 6; ++i)
        bell = bell | Circle({10.5f + i * 7, 29}, 3.8f);
    bell = bell.Baked();
    p.Glow(bell, 5, WithAlpha(kJellyPink, 0.45f));
    // The stops are slightly transparent, so the tentacles and arms painted earlier show faintly
    // through the bell.
    p.FillOutlined(bell,
                   RadialGradient({26, 14}, {26, 22},
                                  {{0.0f, WithAlpha(Lighter(kJellyPink, 0.6f), 0.95f)},
                                   {0.6f, WithAlpha(kJellyPink, 0.85f)},
                                   {1.0f, WithAlpha(Darker(kJellyPink, 0.25f), 0.9f)}}),
                   WithAlpha(Darker(kJellyPink, 0.65f), 0.9f), 1.5f);
    p.Fill(Ellipse({28, 21}, {10, 6}), WithAlpha(Lighter(kJellyPink, 0.55f), 0.6f));
    for (Vec2 spot : {Vec2{19, 16}, Vec2{36, 14}, Vec2{31, 25}, Vec2{22, 24}})
        p.Fill(Circle(spot, 1.6f), WithAlpha(kWhite, 0.5f));
    PaintShine(p, {20, 11}, {6, 3}, 0.75f);
}

void PaintPufferfish(PixelImage& image) {
    Painter p(image);
    const Vec2 c{32, 28};
    constexpr float r = 19;
    const Color spike = Darker(kPufferYellow, 0.35f);

    // The tail goes down before the body, whose left edge at x 13 covers the tail's front end at
    // 15.
    p.FillOutlined(Polygon(SmoothLoop({{15, 29}, {4, 18}, {7, 29}, {4, 40}}, 3)),
                   Solid(Darker(kPufferYellow, 0.15f)), kOutline, 1.5f);
    for (int i = 0; i < 16; ++i) {
        // Sixteen spikes 22.5 degrees apart make the full circle.
        const float a = (i * 22.5f + 11) * kDegToRad;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 side{-dir.y, dir.x};
        // The base lies a pixel inside the body's edge, so the body painted afterwards hides the
        // joint. The tips reach 24 pixels from the centre, y 4 to 52 in an image 56 high.
        const Vec2 base = c + dir * (r - 1);
        p.FillOutlined(Polygon({base + side * 2.6f, c + dir * (r + 5), base - side * 2.6f}),
                       Solid(spike), kOutline, 1.2f);
    }
    const Shape body = Circle(c, r);
    PaintBody(p, body, kPufferYellow);
    // The belly's ellipse hangs below the body, to y 52 against 47, so it is clipped to the body,
    // shrunk by a pixel to spare the outline.
    p.Fill(body.Grown(-1) & Ellipse({c.x + 2, c.y + 14}, {17, 10}),
           WithAlpha(Lighter(kPufferYellow, 0.55f), 0.85f));
    for (Vec2 spot : {Vec2{22, 19}, Vec2{30, 14}, Vec2{19, 28}, Vec2{27, 22}, Vec2{36, 19}})
        p.Fill(Circle(spot, 1.8f), Darker(kPufferYellow, 0.4f));

    // An angry eye under a scowling brow, and a pursed mouth.
    PaintBody(p, Circle({41, 23}, 6), kWhite, 1.5f);
    p.Fill(Circle({43, 24}, 3), kOutline);
    p.Fill(Circle({42.2f, 22.8f}, 1), kWhite);
    // Painted after the eye, to cut across its top.
    p.Fill(Line({34, 14.5f}, {47, 19}, 3.2f), kOutline);
    p.FillOutlined(Ellipse({50, 32}, {2.6f, 3.2f}), Solid(Hex(0xe0506a)), kOutline, 1.5f);
    PaintShine(p, {25, 16}, {6, 3.5f}, 0.55f);
}

}  // namespace

void RegisterCreatures(AssetCatalog& catalog) {
    // The painters work in fixed pixel positions, so another size here would crop the picture or
    // leave it off centre, not scale it.
    catalog.AddSprite("jellyfish", 56, 72, PaintJellyfish);
    catalog.AddSprite("pufferfish", 64, 56, PaintPufferfish);
}

}  // namespace korvana::art
