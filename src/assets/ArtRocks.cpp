// Rock pillars, the main obstacles: one hangs from the top of the screen, one rises from
// the floor. Each is wide where it meets the screen edge and rough all over.
#include <cmath>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"
#include "platform/Random.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr int kWidth = 96;
constexpr int kHeight = 256;
// A hanging rock's root goes on this far above the part the collider covers, so that it
// reaches past the top edge even where a pattern hangs it low.
constexpr int kHangingRoot = 72;

// A pillar rising from the bottom edge; it starts a little below the picture so that the
// base fills the bottom edge completely.
Shape RisingPillar(Random& random, const SeamlessNoise& noise) {
    constexpr int kSteps = 9;
    std::vector<Vec2> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float y = kHeight + 6 - t * (kHeight - 20);
        const float half = 46 - 26 * std::pow(t, 0.6f);
        const float centre = kWidth * 0.5f + 5 * std::sin(t * 4.5f);
        left.push_back({centre - half + random.Range(-5.0f, 5.0f), y});
        right.push_back({centre + half + random.Range(-5.0f, 5.0f), y});
    }
    std::vector<Vec2> outline(left.begin(), left.end());
    const Vec2 top = (left.back() + right.back()) * 0.5f;
    outline.push_back(top + Vec2{-6, -9});
    outline.push_back(top + Vec2{5, -12});
    outline.insert(outline.end(), right.rbegin(), right.rend());
    return Polygon(SmoothLoop(outline, 4))
        .Displaced(6,
                   [&noise](Vec2 p) {
                       return (noise.At(p, 22) - 0.5f) * 10 + (noise.At(p, 5) - 0.5f) * 3;
                   })
        .Baked();
}

// A wavy band across the rock, `side` of the line through x = `at` with its edge shifted by
// noise: the lit and shadowed faces of the rock.
Shape Face(const SeamlessNoise& noise, float at, Vec2 outward) {
    return HalfPlane({at, 0}, outward).Displaced(10, [&noise](Vec2 p) {
        return (noise.At({p.x, p.y * 1.5f}, 26) - 0.5f) * 20;
    });
}

void PaintSeaweed(Painter& p, Random& random) {
    for (float root : {12.0f, 22.0f, 78.0f}) {
        std::vector<Vec2> stem;
        const float height = random.Range(40.0f, 70.0f);
        for (int i = 0; i <= 5; ++i) {
            const float t = i / 5.0f;
            stem.push_back({root + std::sin(t * 6 + root) * 5 * t, kHeight + 2 - t * height});
        }
        const Shape weed = Stroke(SmoothPath(stem, 4), 6, 1.5f);
        p.FillOutlined(weed,
                       LinearGradient({0, kHeight}, {0, kHeight - height},
                                      {{0, Darker(kKelp, 0.3f)}, {1, Lighter(kKelp, 0.35f)}}),
                       kOutline, 1.5f);
    }
}

// Little cones clustered on the rock, each with a dark mouth.
void PaintBarnacles(Painter& p, const Shape& rock, Random& random) {
    for (int cluster = 0; cluster < 3; ++cluster) {
        const Vec2 at{random.Range(26.0f, 70.0f), random.Range(40.0f, kHeight - 40.0f)};
        if (rock.DistanceAt(at) > -10)
            continue;
        for (int i = 0; i < 7; ++i) {
            const Vec2 spot = at + Vec2{random.Range(-7.0f, 7.0f), random.Range(-5.0f, 5.0f)};
            const float r = random.Range(1.3f, 2.4f);
            PaintBody(p, Circle(spot, r), Hex(0x7c9a93), 1);
            p.Fill(Circle(spot + Vec2{0, -0.3f}, r * 0.3f), Hex(0x1a2a2a, 0.8f));
        }
    }
}

// A warm accent on the cold rock.
void PaintStarfish(Painter& p, Vec2 centre, float radius, Color color) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (i * 36 - 90) * kDegToRad;
        const float r = i % 2 == 0 ? radius : radius * 0.42f;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    const Shape star = Polygon(SmoothLoop(points, 3)).Rotated(14, centre);
    PaintBody(p, star, color, 1.5f);
    for (int i = 0; i < 5; ++i) {
        const float a = (i * 72 - 76) * kDegToRad;
        p.Fill(Circle(centre + Vec2{std::cos(a), std::sin(a)} * radius * 0.45f, 0.9f),
               Lighter(color, 0.6f));
    }
}

void PaintPillar(PixelImage& image, bool hangs, uint32_t seed) {
    Painter p(image);
    Random random(seed);
    const SeamlessNoise noise(seed, kWidth);
    Shape rock = RisingPillar(random, noise);
    if (hangs) {
        // Upside down, below a root that runs on past the picture's top.
        const Shape root =
            RoundedRect({5, -12, kWidth - 5.0f, kHangingRoot + 24.0f}, 8)
                .Displaced(5, [&noise](Vec2 at) { return (noise.At(at, 18) - 0.5f) * 10; });
        rock = SmoothUnion(rock.Scaled({1, -1}, {0, kHeight * 0.5f}).Moved({0, kHangingRoot}), root,
                           10)
                   .Baked();
    }

    const Color light = Lighter(kRock, 0.3f), dark = Darker(kRock, 0.5f);
    p.FillOutlined(
        rock,
        [&noise](Vec2 at) {
            const float grain = noise.Fractal({at.x, at.y * 1.8f}, 10, 2);
            return Lerp(Darker(kRock, 0.15f), Lighter(kRock, 0.08f), grain);
        },
        kOutline, kOutlineWidth);
    const Shape inner = rock.Grown(-1.5f);
    p.Fill(inner & Face(noise, 36, {1, 0}), WithAlpha(light, 0.55f));
    p.Fill(inner & Face(noise, 64, {-1, 0}), WithAlpha(dark, 0.6f));

    // Ledges: a short dark seam with a lit lip under it.
    for (int i = 0; i < 9; ++i) {
        const Vec2 from{random.Range(12.0f, 56.0f), 24 + i * 25 + random.Range(-6.0f, 6.0f)};
        const Vec2 to = from + Vec2{random.Range(18.0f, 34.0f), random.Range(-7.0f, 7.0f)};
        const Vec2 mid = Lerp(from, to, 0.5f) + Vec2{0, random.Range(-3.0f, 3.0f)};
        const Shape line = Stroke(SmoothPath({from, mid, to}, 4), 2.4f, 0.6f) & inner;
        p.Fill(line.Moved({0, 2}), WithAlpha(Lighter(kRock, 0.5f), 0.5f));
        p.Fill(line, Hex(0x071a1e, 0.75f));
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 from{random.Range(24.0f, 72.0f), random.Range(30.0f, kHeight - 30.0f)};
        const Vec2 mid = from + Vec2{random.Range(-8.0f, 8.0f), random.Range(8.0f, 16.0f)};
        const Vec2 to = mid + Vec2{random.Range(-8.0f, 8.0f), random.Range(6.0f, 14.0f)};
        p.Fill(Stroke({from, mid, to}, 2.2f, 0.5f) & inner, Hex(0x071a1e, 0.8f));
    }
    p.FillSoft(inner - inner.Moved({3.5f, hangs ? -2.5f : 2.5f}), 1,
               Solid(WithAlpha(Lighter(kRock, 0.65f), 0.75f)));
    p.FillSoft(inner - inner.Moved({-5, 0}), 2, Solid(Hex(0x041014, 0.5f)));
    // Darker where it grows out of the floor or the ceiling.
    const float root = hangs ? 0.0f : static_cast<float>(kHeight);
    p.Fill(rock, LinearGradient({0, root}, {0, hangs ? 60.0f : kHeight - 60.0f},
                                {{0, Hex(0x03101a, 0.55f)}, {1, Hex(0x03101a, 0)}}));
    PaintBarnacles(p, rock, random);
    if (!hangs) {
        PaintStarfish(p, {42, 200}, 8, Hex(0xff8a3d));
        PaintSeaweed(p, random);
    }
}

}  // namespace

void RegisterRocks(AssetCatalog& catalog) {
    // The pivot keeps the part below the root where the collider is.
    catalog.AddSprite("rock_top", kWidth, kHeight + kHangingRoot,
                      [](PixelImage& image) { PaintPillar(image, true, 0x70c1); },
                      {.pivot = {0.5f, kHeight * 0.5f / (kHeight + kHangingRoot)}});
    catalog.AddSprite("rock_bottom", kWidth, kHeight,
                      [](PixelImage& image) { PaintPillar(image, false, 0xb07f); });
}

}  // namespace korvana::art
