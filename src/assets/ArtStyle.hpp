// The game's one look, shared by every theme: the palette, the dark outline and the way a
// solid body is lit (from above: a bright rim along the top, a shadow along the bottom).
#pragma once

#include <cstdint>

#include "assets/Painter.hpp"

namespace korvana {
class Random;
}

namespace korvana::art {

constexpr Color kOutline = draw::Hex(0x0a1522);
constexpr float kOutlineWidth = 2;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold = draw::Hex(0xffc83a);
constexpr Color kSteel = draw::Hex(0x8a9aaa);
constexpr Color kIron = draw::Hex(0x34404c);
constexpr Color kGlass = draw::Hex(0x7fe8ff);
constexpr Color kRock = draw::Hex(0x215a64);
constexpr Color kKelp = draw::Hex(0x1d5c46);

// A top-lit gradient of `base` inside a dark outline, with a soft shadow along the bottom
// and a bright rim along the top.
void PaintBody(draw::Painter& p, const draw::Shape& body, Color base,
               float outline = kOutlineWidth);
// A soft white gloss spot.
void PaintShine(draw::Painter& p, Vec2 centre, Vec2 radii, float alpha);
// A round light: a wide halo and a bright core.
void PaintLamp(draw::Painter& p, Vec2 centre, float radius, Color light);
// A round window: metal rim, glass lit from inside (or dark and cracked on a wreck).
void PaintPorthole(draw::Painter& p, Vec2 centre, float radius, Color rim, bool lit);

// A thick arc of light, brightest at its middle and fading to nothing at both ends; the
// arc spans `spread` degrees either side of `facing`.
void PaintFadingArc(draw::Painter& p, Vec2 centre, float radius, float facing, float spread,
                    float width, Color color);

// A white symbol with a thin dark edge, readable on any colour and tinted by the scene.
void PaintSymbol(draw::Painter& p, const draw::Shape& symbol, float edge = 1.5f);
// A gold coin face with the trident emblem, `radius` pixels to the outline.
void PaintCoinFace(draw::Painter& p, Vec2 centre, float radius);

// A kelp stem rising `height` pixels from `root`, swaying sideways on a sine, with blade-like
// leaves on alternating sides at every third point of the smoothed stem.
struct KelpLook {
    // The stem: where the sine starts and how many radians it spans, the sway at the top and
    // the stroke's width at the root and at the tip, in pixels.
    float phase = 0;
    float waves = 4;
    float sway = 12;
    Vec2 stemWidths{7, 2.5f};
    // The leaves: the first point that carries one, how far out and up each tip reaches
    // (random within these ranges), the bend at its middle and the stroke's widths.
    size_t firstLeaf = 4;
    Vec2 leafOut{10, 16};
    Vec2 leafUp{6, 12};
    Vec2 bend{1.5f, -3};
    Vec2 leafWidths{6, 0.8f};
};
draw::Shape KelpShape(Random& random, Vec2 root, float height, const KelpLook& look);

// A wreck's colour: darker and greyer than the hull it was.
Color Charred(Color base);
// Soot, scorch streaks and cracks over a body: what turns a hull into a wreck.
void PaintCharring(draw::Painter& p, const draw::Shape& body, uint32_t seed);

}  // namespace korvana::art
