// The tiled backdrops, far to near: deep water with light rays, kelp and rock silhouettes,
// and the sand of the sea floor. Each is painted with wrap-around and seamless noise, so
// that its left and right edges join when it repeats.
#include <cmath>
#include <memory>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"
#include "platform/Random.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr float kPixelsPerUnit = 32;
constexpr int kTileWidth = 512;
constexpr float kTau = 6.28318531f;

// Everything below a skyline `base` pixels down that rises and falls by up to `height`,
// across the whole tile. The distance is measured vertically, close enough for the gentle
// slopes drawn here.
Shape Skyline(const SeamlessNoise& noise, float base, float height, float cell, float bottom) {
    const auto topAt = [&noise, base, height, cell](float x) {
        return base - height * noise.Fractal({x, base}, cell, 3);
    };
    // The top depends on x alone and nearly every sample is at a pixel's centre, so the tops
    // there (and a margin beyond the tile, for outlines and shifted copies) are worked out once.
    constexpr int kFirstColumn = -64, kEndColumn = kTileWidth + 64;
    auto tops = std::make_shared<std::vector<float>>();
    for (int column = kFirstColumn; column < kEndColumn; ++column)
        tops->push_back(topAt(static_cast<float>(column) + 0.5f));
    return {Box{0, base - height, kTileWidth, bottom}, [topAt, tops](Vec2 p) {
                const float column = std::floor(p.x);
                const bool centred =
                    p.x - column == 0.5f && column >= kFirstColumn && column < kEndColumn;
                const float top =
                    centred ? (*tops)[static_cast<size_t>(column - kFirstColumn)] : topAt(p.x);
                return (top - p.y) * 0.8f;
            }};
}

void PaintFarWater(PixelImage& image) {
    Painter p(image, true);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const Shape all = RoundedRect({0, 0, w, h}, 0);
    p.Fill(all,
           LinearGradient({0, 0}, {0, h},
                          {{0.0f, Hex(0x2a8fa3)}, {0.45f, Hex(0x12507a)}, {1.0f, Hex(0x081b3d)}}));
    // Sunlight slanting down from the surface, fading with depth.
    Random random(0xfa7);
    for (int i = 0; i < 6; ++i) {
        const float x = i * w / 6 + random.Range(-20.0f, 20.0f);
        const float width = random.Range(18.0f, 40.0f);
        const Shape ray =
            Polygon({{x, -4}, {x + width, -4}, {x + width - 90, h * 0.8f}, {x - 60, h * 0.8f}});
        p.FillSoft(ray, 10,
                   LinearGradient(
                       {0, 0}, {0, h * 0.8f},
                       {{0, WithAlpha(Hex(0xbff6ff), 0.13f)}, {1, WithAlpha(Hex(0xbff6ff), 0)}}));
    }
    const SeamlessNoise far(0x1ce, w), near(0x2ce, w);
    Shape hills = Skyline(far, h - 70, 70, 110, h);
    for (int i = 0; i < 3; ++i) {
        // Kept clear of the edges: the hills they join span the tile and are not wrapped.
        const float x = (i + random.Range(0.3f, 0.7f)) * w / 3;
        const float top = random.Range(h * 0.35f, h * 0.55f), base = random.Range(22.0f, 34.0f);
        hills = hills | Polygon(SmoothLoop({{x - base, h},
                                            {x - base * 0.45f, h * 0.75f},
                                            {x - 5, top},
                                            {x + 6, top + 6},
                                            {x + base * 0.5f, h * 0.72f},
                                            {x + base, h}},
                                           4))
                            .Displaced(3, [&far](Vec2 q) { return (far.At(q, 9) - 0.5f) * 6; });
    }
    p.Fill(hills.Baked(), LinearGradient({0, h - 140}, {0, h},
                                         {{0, Hex(0x3d7f9a, 0.55f)}, {1, Hex(0x173d62, 0.55f)}}));
    p.Fill(
        Skyline(near, h - 30, 60, 80, h),
        LinearGradient({0, h - 90}, {0, h}, {{0, Hex(0x2b6584, 0.7f)}, {1, Hex(0x0c2347, 0.8f)}}));
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{random.Range(0.0f, w), random.Range(0.0f, h)};
        p.Glow(Circle(at, random.Range(0.4f, 1.1f)), 1.5f,
               WithAlpha(Hex(0xd8fbff), random.Range(0.25f, 0.6f)));
    }
}

void PaintMidSilhouettes(PixelImage& image) {
    Painter p(image, true);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const Color shade = Hex(0x0a2a3c), rim = Hex(0x2c6a80);
    Random random(0x31d);
    for (int i = 0; i < 13; ++i) {
        const Vec2 root{i * w / 13 + random.Range(-12.0f, 12.0f), h};
        const float height = random.Range(60.0f, 165.0f);
        const Shape kelp = KelpShape(random, root, height, {.phase = random.Range(0.0f, kTau)});
        p.Fill(kelp, LinearGradient({0, h}, {0, 30}, {{0, Hex(0x072628)}, {1, Hex(0x0f3b3c)}}));
        p.Fill(kelp - kelp.Moved({2, 1}), WithAlpha(Hex(0x2f6f6a), 0.45f));
    }
    const SeamlessNoise ground(0x5a1, w);
    const Shape rocks = Skyline(ground, h - 8, 46, 70, h);
    p.Fill(rocks, LinearGradient({0, h - 56}, {0, h}, {{0, shade}, {1, Darker(shade, 0.4f)}}));
    p.FillSoft(rocks - rocks.Moved({0, 3}), 1, Solid(WithAlpha(rim, 0.7f)));
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{random.Range(0.0f, w), h - random.Range(10.0f, 24.0f)};
        const Shape boulder = Ellipse(at, {random.Range(14.0f, 26.0f), random.Range(10.0f, 16.0f)});
        p.Fill(boulder, LinearGradient({0, at.y - 16}, {0, h},
                                       {{0, Lighter(shade, 0.08f)}, {1, Darker(shade, 0.4f)}}));
        p.FillSoft(boulder - boulder.Moved({2, 3}), 1, Solid(WithAlpha(rim, 0.6f)));
    }
}

// A scallop shell: a fan with ribs.
void PaintShell(Painter& p, Vec2 at, float size, Color color) {
    const Shape fan = Circle(at, size) & HalfPlane(at, {0, 1});
    const Shape hinge =
        RoundedRect({at.x - size * 0.3f, at.y - 0.5f, at.x + size * 0.3f, at.y + size * 0.25f}, 1);
    p.FillOutlined(fan | hinge, Solid(color), WithAlpha(Darker(color, 0.6f), 0.9f), 1);
    for (int i = 1; i < 5; ++i) {
        const float a = (180 + i * 36) * kDegToRad;
        p.Fill(Line(at, at + Vec2{std::cos(a), std::sin(a)} * size * 0.9f, 0.7f) & fan,
               Darker(color, 0.25f));
    }
}

void PaintSand(PixelImage& image) {
    Painter p(image, true);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const SeamlessNoise noise(0x5a4d, w);
    const Shape floor = Skyline(noise, 20, 16, 96, h);
    const Color light = Hex(0xe6cc93), dark = Hex(0xa9834f);
    // Ripples: whole numbers of waves across the tile, bent by noise, so they repeat too.
    p.Fill(floor, [&noise, light, dark, w, h](Vec2 at) {
        const float bend = noise.Fractal({at.x, at.y * 2}, 64, 2) * 5;
        const float ripple = 0.5f + 0.5f * std::sin(kTau * 24 * at.x / w + at.y * 0.45f + bend);
        const float depth = Clamp01(at.y / h);
        return Lerp(Lerp(light, dark, depth * 0.8f), Darker(light, 0.25f), ripple * ripple * 0.35f);
    });
    p.FillSoft(floor - floor.Moved({0, 3}), 1, Solid(WithAlpha(Lighter(light, 0.5f), 0.8f)));
    p.Fill(floor.Ring(1.5f) - floor.Grown(-0.5f), WithAlpha(Darker(dark, 0.5f), 0.6f));

    Random random(0x9ebb1e);
    const Color pebbles[] = {Hex(0x7d8b8f), Hex(0x9a8068), Hex(0x5f6f78)};
    for (int i = 0; i < 22; ++i) {
        const Vec2 at{random.Range(0.0f, w), random.Range(30.0f, h - 6)};
        const Shape pebble = Ellipse(at, {random.Range(2.0f, 4.5f), random.Range(1.5f, 3.0f)});
        const Color color = pebbles[i % 3];
        p.Fill(pebble.Moved({1, 1.2f}), Hex(0x5a4228, 0.5f));
        p.Fill(pebble, color);
        p.Fill(pebble - pebble.Moved({0.8f, 1}), WithAlpha(Lighter(color, 0.5f), 0.8f));
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{random.Range(0.0f, w), random.Range(34.0f, h - 8)};
        PaintShell(p, at, random.Range(4.0f, 6.0f), i % 2 == 0 ? Hex(0xffb3a0) : Hex(0xfff0dc));
    }
}

}  // namespace

void RegisterBackgrounds(AssetCatalog& catalog) {
    SpriteOptions tiled;
    tiled.pixelsPerUnit = kPixelsPerUnit;
    tiled.repeat = true;
    catalog.AddSprite("bg_far", kTileWidth, 320, PaintFarWater, tiled);
    catalog.AddSprite("bg_mid", kTileWidth, 192, PaintMidSilhouettes, tiled);
    catalog.AddSprite("sand", kTileWidth, 64, PaintSand, tiled);
}

}  // namespace korvana::art
