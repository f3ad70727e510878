// The start scenery: the dock the submarine leaves from. It stands on the sea floor (the
// bottom edge) and opens to the right, the way every run goes. And the landmark a run passes
// later: the striped post that stands where the best run ended.
#include <cmath>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

constexpr Color kPlating = Hex(0x3f6478);
constexpr Color kLampWarm = Hex(0xffd77a);
constexpr Color kHazardYellow = Hex(0xffc12e);

void PaintPipes(Painter& p) {
    const Color pipe = Darker(kSteel, 0.15f);
    const Shape run = Stroke({{10, 258}, {10, 170}, {18, 160}, {40, 160}}, 7, 7) |
                      Stroke({{20, 258}, {20, 204}, {30, 196}, {40, 196}}, 6, 6);
    PaintBody(p, run, pipe, 1.5f);
    for (Vec2 at : {Vec2{10, 226}, Vec2{30, 160}, Vec2{20, 236}, Vec2{33, 196}}) {
        const bool upright = at.y > 200 && at.x < 25;
        const Box flange = upright ? Box{at.x - 5, at.y - 2, at.x + 5, at.y + 2}
                                   : Box{at.x - 2, at.y - 5.5f, at.x + 2, at.y + 5.5f};
        PaintBody(p, RoundedRect(flange, 1), Darker(pipe, 0.2f), 1.2f);
    }
}

void PaintAntenna(Painter& p) {
    const Color mast = Darker(kSteel, 0.2f);
    p.FillOutlined(Line({84, 62}, {84, 14}, 3.5f), Solid(mast), kOutline, 1.5f);
    for (float y : {24.0f, 36.0f})
        p.FillOutlined(Line({76, y}, {92, y + 2}, 2.5f), Solid(mast), kOutline, 1.5f);
    p.FillOutlined(Arc({98, 30}, 9, 120, 240, 2.5f), Solid(mast), kOutline, 1.5f);
    PaintLamp(p, {84, 11}, 3, Hex(0xff4a4a));
}

// The dark inside of the hall, lit from a lamp under the roof, with the docking cradle.
void PaintInterior(Painter& p, const Shape& opening) {
    p.Fill(opening,
           LinearGradient({0, 124}, {0, 256},
                          {{0, Hex(0x1d2c36)}, {0.5f, Hex(0x2a3a3e)}, {1, Hex(0x141c22)}}));
    p.Fill(opening & Circle({192, 132}, 70),
           RadialGradient({192, 132}, {70, 90},
                          {{0, WithAlpha(kLampWarm, 0.45f)}, {1, WithAlpha(kLampWarm, 0)}}));
    for (float x : {170.0f, 214.0f})
        PaintBody(p, Polygon({{x - 10, 256}, {x - 4, 230}, {x + 4, 230}, {x + 10, 256}}) & opening,
                  Hex(0x4a5560), 1.5f);
    p.FillOutlined(Line({192, 118}, {192, 128}, 1.5f), Solid(kIron), kOutline, 1);
    p.FillOutlined(Polygon({{185, 134}, {192, 127}, {199, 134}}), Solid(kIron), kOutline, 1.2f);
    PaintLamp(p, {192, 135}, 2.5f, kLampWarm);
    p.FillSoft(opening - opening.Moved({0, 8}), 3, Solid(Hex(0x05090c, 0.6f)));
}

void PaintHangar(PixelImage& image) {
    Painter p(image);
    PaintAntenna(p);
    PaintPipes(p);

    const Shape dome = RoundedRect({20, 58, 196, 270}, 82);
    PaintBody(p, dome, kPlating);
    for (float y : {118.0f, 170.0f, 222.0f}) {
        p.Fill(dome.Grown(-1) & RoundedRect({0, y, 256, y + 2}, 0), Darker(kPlating, 0.45f));
        p.Fill(dome.Grown(-1) & RoundedRect({0, y + 2, 256, y + 3}, 0),
               WithAlpha(Lighter(kPlating, 0.4f), 0.6f));
    }
    for (float x : {52.0f, 84.0f, 116.0f})
        PaintPorthole(p, {x, 96}, 8, kSteel, true);

    // The doorway frame with hazard stripes around the opening.
    const Shape frame = RoundedRect({138, 100, 250, 270}, 54);
    const Shape opening = RoundedRect({152, 116, 236, 270}, 42);
    PaintBody(p, frame, Darker(kPlating, 0.1f));
    const Shape stripeBand = frame.Grown(-4) - opening.Grown(2);
    p.Fill(stripeBand, kHazardYellow);
    for (int i = -10; i < 30; ++i) {
        const float x = 120 + i * 12.0f;
        p.Fill(stripeBand & Polygon({{x, 90}, {x + 6, 90}, {x - 40, 270}, {x - 46, 270}}),
               Hex(0x1c1c22));
    }
    p.Fill(stripeBand.Ring(1.5f), WithAlpha(kOutline, 0.8f));
    p.Fill(opening.Grown(2.5f), kOutline);
    PaintInterior(p, opening);
    for (Vec2 at : {Vec2{145, 150}, Vec2{243, 150}})
        PaintLamp(p, at, 3.5f, kLampWarm);
    PaintLamp(p, {194, 104}, 3, kLampWarm);

    // Foundation on the sea floor, a little sand heaped against it.
    PaintBody(p, RoundedRect({12, 244, 252, 262}, 3), Hex(0x44505a));
    p.Fill(Ellipse({44, 262}, {32, 10}) | Ellipse({130, 264}, {30, 9}),
           LinearGradient({0, 252}, {0, 262}, {{0, Hex(0xd9bf86)}, {1, Hex(0xa88c5a)}}));
}

// A tall red and white post moored to the sea floor, a gold float and a pennant on top:
// nothing like a hazard's dark, round shapes.
void PaintBestBuoy(PixelImage& image) {
    Painter p(image);
    const Shape pole = RoundedRect({19, 44, 29, 188}, 3);
    PaintBody(p, pole, kWhite, 1.5f);
    for (float y = 52; y < 188; y += 28)
        p.Fill(pole.Grown(-1) & RoundedRect({0, y, 48, y + 14}, 0), Hex(0xe8483a));
    PaintBody(p, RoundedRect({10, 184, 38, 192}, 2), kIron, 1.5f);
    p.FillOutlined(Polygon({{27, 6}, {42, 13}, {27, 20}}), Solid(Hex(0xe8483a)), kOutline, 1.5f);
    p.FillOutlined(Line({25, 4}, {25, 30}, 3), Solid(kSteel), kOutline, 1.2f);
    const Shape buoyFloat = Ellipse({24, 38}, {15, 11});
    PaintBody(p, buoyFloat, kGold, 1.5f);
    p.Fill(buoyFloat.Grown(-1) & RoundedRect({0, 36, 48, 41}, 0), WithAlpha(kWhite, 0.85f));
    PaintShine(p, {19, 33}, {5, 3}, 0.6f);
}

}  // namespace

void RegisterHangar(AssetCatalog& catalog) {
    catalog.AddSprite("hangar", 256, 256, PaintHangar);
    catalog.AddSprite("best_buoy", 48, 192, PaintBestBuoy, {.pivot = {0.5f, 0}});
}

}  // namespace korvana::art
