// Particle pictures. They are white or nearly so: each effect tints them with its own
// colour at run time.
#include <cmath>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

// Smoke and debris do not use this: their coordinates are fixed, so they stay where they are if
// the picture's size changes.
Vec2 Centre(const PixelImage& image) {
    return {image.width * 0.5f, image.height * 0.5f};
}

void PaintBubble(PixelImage& image) {
    Painter p(image);
    const Vec2 c = Centre(image);
    const Shape bubble = Circle(c, 6.2f);
    // The film is nearly clear in the middle and denser towards the edge, 0.08 rising to 0.35,
    // which makes the disc look hollow. The ring and the small highlight go over it.
    p.Fill(bubble,
           RadialGradient(c, {6.2f, 6.2f},
                          {{0.0f, WithAlpha(kWhite, 0.08f)}, {1.0f, WithAlpha(kWhite, 0.35f)}}));
    p.Fill(bubble.Ring(1.4f), WithAlpha(kWhite, 0.9f));
    p.Fill(Ellipse(c + Vec2{-2.2f, -2.4f}, {1.8f, 1.2f}), WithAlpha(kWhite, 0.95f));
}

// Overlapping soft blobs, a little darker underneath so the puff has volume.
void PaintSmoke(PixelImage& image) {
    Painter p(image);
    struct Blob {
        Vec2 at;
        float radius;
    };
    for (const Blob& b :
         {Blob{{12, 18}, 7}, Blob{{20, 17}, 7}, Blob{{16, 13}, 7}, Blob{{17, 20}, 6.5f}}) {
        // Each blob is painted 3 pixels wider than its radius to give it a soft fringe. The
        // gradient's centre sits up and to the left of the blob's, so the lower side falls on the
        // later, greyer stops. The largest circles are 10 pixels in radius, and all four stay
        // inside the 32-pixel picture.
        p.Fill(Circle(b.at, b.radius + 3),
               RadialGradient(b.at - Vec2{1, 2}, {b.radius + 3, b.radius + 3},
                              {{0.0f, WithAlpha(kWhite, 0.55f)},
                               {0.6f, WithAlpha(Hex(0xe8eef2), 0.35f)},
                               {1.0f, WithAlpha(Hex(0xd8e0e6), 0)}}));
    }
}

void PaintSpark(PixelImage& image) {
    Painter p(image);
    const Vec2 c = Centre(image);
    // The last stop reaches zero alpha exactly at the circle's radius, so the spark has no visible
    // rim. In the 24-pixel picture a radius of 11 leaves one pixel spare on each side.
    p.Fill(Circle(c, 11), RadialGradient(c, {11, 11},
                                         {{0.0f, kWhite},
                                          {0.25f, WithAlpha(kWhite, 0.85f)},
                                          {0.6f, WithAlpha(kWhite, 0.25f)},
                                          {1.0f, WithAlpha(kWhite, 0)}}));
}

void PaintStar(PixelImage& image) {
    Painter p(image);
    const Vec2 c = Centre(image);
    std::vector<Vec2> points;
    for (int i = 0; i < 8; ++i) {
        // Eight corners, 45 degrees apart and alternating between the long and short radius, make
        // four points. Starting at -90 puts the first one straight up: from the centre (12, 12) it
        // lands on (12, 3.5).
        const float a = (i * 45 - 90) * kDegToRad;
        const float r = i % 2 == 0 ? 8.5f : 2.2f;
        points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    const Shape star = Polygon(points);
    // The glow goes down first so that the solid star covers its middle. The points end 3.5 pixels
    // from the picture's sides, which is the room the glow has.
    p.Glow(star, 3, WithAlpha(kWhite, 0.45f));
    p.Fill(star, kWhite);
}

void PaintDebris(PixelImage& image) {
    Painter p(image);
    const Shape shard = Polygon({{3, 6}, {9, 2.5f}, {13.5f, 5}, {12, 10}, {7, 13.5f}, {4, 11}});
    p.FillOutlined(shard, LinearGradient({0, 3}, {0, 13}, {{0, kWhite}, {1, Hex(0xb8c0c8)}}),
                   WithAlpha(Hex(0x4a525a), 0.9f), 1);
    p.Fill(Polygon({{4.5f, 6.5f}, {9, 4}, {8, 7.5f}}), WithAlpha(kWhite, 0.9f));
}

}  // namespace

void RegisterParticles(AssetCatalog& catalog) {
    catalog.AddSprite("bubble", 16, 16, PaintBubble);
    catalog.AddSprite("smoke", 32, 32, PaintSmoke);
    catalog.AddSprite("spark", 24, 24, PaintSpark);
    catalog.AddSprite("star", 24, 24, PaintStar);
    catalog.AddSprite("debris", 16, 16, PaintDebris);
}

}  // namespace korvana::art
