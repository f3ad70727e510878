// Sea-floor things that the world carries past near the sand: a kelp plant, a handful of
// pebbles and shells, and a coral fan. They only decorate; nothing touches them.
#include <cmath>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"
#include "platform/Random.hpp"

namespace korvana::art {

namespace {

using namespace draw;

void PaintKelpPlant(PixelImage& image) {
    Painter p(image);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    Random random(0x6e1);
    for (int s = 0; s < 3; ++s) {
        const float rootX = w * (0.3f + 0.2f * s);
        // Heights are 0.95, 0.77 and 0.59 of the picture, so each later plant is shorter and
        // stands in front of the taller ones. The phase differs for each, so the stems do not bend
        // in step.
        const float height = h * (0.95f - 0.18f * s);
        const Shape plant = KelpShape(random, {rootX, h - 2}, height,
                                      {.phase = s * 1.7f,
                                       .waves = 4.5f,
                                       .sway = 7,
                                       .stemWidths = {6, 2},
                                       .firstLeaf = 3,
                                       .leafOut = {9, 14},
                                       .leafUp = {8, 14},
                                       .bend = {2, -2},
                                       .leafWidths = {5, 1}});
        const Color green = s == 1 ? Hex(0x2f8a5a) : Hex(0x237a52);
        // The gradient spans the whole picture and not the single plant, so the shorter plants,
        // lying lower in it, have darker tips.
        p.FillOutlined(
            plant,
            LinearGradient({0, 0}, {0, h}, {{0, Lighter(green, 0.25f)}, {1, Darker(green, 0.35f)}}),
            kOutline, kOutlineWidth);
    }
}

void PaintPebbles(PixelImage& image) {
    Painter p(image);
    const float h = static_cast<float>(image.height);
    Random random(0x9eb);
    const Color stones[] = {Hex(0x6f7d86), Hex(0x8a8f7a), Hex(0x5b6a74), Hex(0x9c8f7d)};
    for (int i = 0; i < 7; ++i) {
        const float x = 10 + i * 12.5f + random.Range(-3.0f, 3.0f);
        // Values in braces are worked out from left to right, so the width is drawn from the
        // sequence before the height. Parentheses would leave that order to the compiler and could
        // change the picture.
        const Vec2 radii{random.Range(5.0f, 10.0f), random.Range(4.0f, 7.0f)};
        // The centre is raised by the stone's own half-height plus one, so every stone rests on
        // the same line, y = 31 in the 32-pixel picture, however tall it is.
        const Shape stone = Ellipse({x, h - radii.y - 1}, radii);
        PaintBody(p, stone, stones[i % 4], 1.5f);
    }
    // A scallop shell and a little spiral one on top.
    const Vec2 shell{58, h - 13};
    PaintBody(p, Circle(shell, 8) - HalfPlane(shell + Vec2{0, 3}, {0, 1}), Hex(0xf2c9a8), 1.5f);
    for (int r = -2; r <= 2; ++r) {
        p.Fill(Line(shell + Vec2{0, 3}, shell + Vec2{r * 3.0f, -6}, 1),
               WithAlpha(Hex(0x9a6a52), 0.7f));
    }
    PaintBody(p, Circle({28, h - 17}, 5), Hex(0xe9dcc0), 1.5f);
}

void PaintCoralFan(PixelImage& image) {
    Painter p(image);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    Random random(0xc0a);
    const Vec2 root{w * 0.5f, h - 4};
    Shape fan = Stroke({root, root + Vec2{0, -18}}, 9, 6);
    // Branches forking upwards and outwards, twice.
    for (int b = 0; b < 5; ++b) {
        // The five branches aim at -150, -120, -90, -60 and -30 degrees, each up to 6 off.
        // Negative angles point up because y runs down.
        const float angle = -150 + b * 30.0f + random.Range(-6.0f, 6.0f);
        const float a = angle * kDegToRad;
        // Branches start 16 pixels above the root, 2 below the top of the trunk, so the two
        // overlap and no gap shows at the joint.
        const Vec2 mid = root + Vec2{0, -16} + Vec2{std::cos(a), std::sin(a)} * 26;
        fan = fan | Stroke({root + Vec2{0, -16}, mid}, 6, 4);
        // k is -1, then 1: one twig 18 degrees to each side of its branch.
        for (int k = -1; k <= 1; k += 2) {
            const float a2 = (angle + k * 18) * kDegToRad;
            const Vec2 tip = mid + Vec2{std::cos(a2), std::sin(a2)} * random.Range(16.0f, 24.0f);
            fan = fan | Stroke({mid, tip}, 4, 2);
            fan = fan | Circle(tip, 2.5f);
        }
    }
    // Trunk, branches, twigs and tips are joined before painting, so a single outline runs round
    // the whole fan and no lines cross it at the joints.
    p.FillOutlined(fan.Baked(),
                   LinearGradient({0, 0}, {0, h}, {{0, Hex(0xff8fa6)}, {1, Hex(0xc2456a)}}),
                   kOutline, kOutlineWidth);
}

}  // namespace

void RegisterSeabed(AssetCatalog& catalog) {
    // The plants take their roots, heights and gradient from the picture's size, but their sway,
    // stems and leaves are in pixels. A larger picture gives longer stems with the same leaves.
    catalog.AddSprite("kelp", 48, 160, PaintKelpPlant);
    catalog.AddSprite("pebbles", 96, 32, PaintPebbles);
    catalog.AddSprite("coral", 96, 96, PaintCoralFan);
}

}  // namespace korvana::art
