// The three submarine models, each intact and as a wreck, and the spinning parts that sit
// on them (a propeller at the back, a rotor on the gyro-sub's mast). All face right.
#include <string>
#include <vector>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

// What differs between a hull and its wreck: colours charred, dents bitten out of the
// outline, parts knocked askew, lights out.
struct Condition {
    bool wrecked;
    // Matters to a wreck alone, where Finish hands it to the charring.
    uint32_t seed;

    Color Tone(Color c) const { return wrecked ? Charred(c) : c; }
    // Each dent is a circle subtracted from the shape. Its centre has to lie near the outline to
    // bite a notch out of the edge; one well inside would punch a hole instead.
    Shape Dented(const Shape& s, const std::vector<Vec2>& dents) const {
        if (!wrecked)
            return s;
        Shape out = s;
        for (Vec2 d : dents)
            out = out - Circle(d, 4.5f);
        return out;
    }
    // The pivot should be where the part joins the body, so that the part tips over without coming
    // loose from it.
    Shape Askew(const Shape& s, float degrees, Vec2 about) const {
        return wrecked ? s.Rotated(degrees, about) : s;
    }
    // Has to come last in each paint function, so that the soot also lies over bands, rivets and
    // windows. Parts left out of `body` are merely toned.
    void Finish(Painter& p, const Shape& body) const {
        if (wrecked)
            PaintCharring(p, body, seed);
    }
};

// The line is cut into `count` equal stretches with a rivet in the middle of each, so none sits on
// an end point: 9 rivets from x 22 to 94 are 8 apart, from 26 to 90. Clipping to `within` keeps
// them from spilling over the edge.
void PaintRivets(Painter& p, const Shape& within, Vec2 from, Vec2 to, int count, Color base) {
    for (int i = 0; i < count; ++i) {
        const Vec2 at = Lerp(from, to, (i + 0.5f) / count);
        p.Fill(Circle(at + Vec2{0.4f, 0.6f}, 1.3f) & within, Darker(base, 0.5f));
        p.Fill(Circle(at, 1.1f) & within, Lighter(base, 0.5f));
    }
}

// The classic: a round yellow-orange hull, two portholes, a small conning tower.
void PaintClassic(Painter& p, Condition c) {
    const Color hullColor = c.Tone(Hex(0xffae2b));
    const Color trim = c.Tone(Hex(0xe0541d));
    const Color steel = c.Tone(kSteel);

    // Parts are painted from back to front: the hull comes later and hides the upper side of this
    // one.
    p.FillOutlined(RoundedRect({38, 46, 74, 53}, 3), Solid(Darker(trim, 0.2f)), kOutline, 2);
    // The pivot is the middle of the tower's foot, which the hull covers, so a leaning tower shows
    // no gap.
    const Shape tower = c.Askew(RoundedRect({42, 15, 68, 30}, 6), -10, {55, 30});
    const Shape scope = c.Askew(Stroke({{61, 17}, {61, 8}, {69, 8}}, 3.5f, 3.5f), -24, {61, 17});
    p.FillOutlined(scope, Solid(steel), kOutline, 1.5f);
    PaintBody(p, tower, hullColor);
    // The cap is wider than the tower and is trimmed to one pixel beyond it. On a wreck the strip
    // stays level while the tower that trims it leans.
    p.Fill(RoundedRect({40, 14, 70, 18}, 2) & tower.Grown(1), Darker(trim, 0.05f));

    p.FillOutlined(RoundedRect({5, 31, 14, 41}, 2.5f), Solid(steel), kOutline, 2);
    // The main ellipse spans x 19 to 97 and the tail one 10 to 38; the smooth union rounds off the
    // crease where they meet. Dents are cut here, before the band and rivets take their limits
    // from the hull.
    const Shape hull =
        c.Dented(SmoothUnion(Ellipse({58, 36}, {39, 15.5f}), Ellipse({24, 36}, {14, 9}), 10),
                 {{72, 52}, {36, 23}, {95, 30}});
    PaintBody(p, hull, hullColor);
    // Shrinking the hull by a pixel keeps the band off its edge.
    const Shape band = hull.Grown(-1) & RoundedRect({0, 39, 104, 44}, 0);
    p.Fill(band, LinearGradient({0, 39}, {0, 44}, {{0, Lighter(trim, 0.2f)}, {1, trim}}));
    PaintRivets(p, hull, {22, 41.5f}, {94, 41.5f}, 9, trim);
    PaintRivets(p, tower, {46, 24}, {64, 24}, 4, hullColor);
    if (!c.wrecked)
        PaintShine(p, {74, 26}, {12, 3.5f}, 0.55f);
    PaintPorthole(p, {77, 34}, 7, steel, !c.wrecked);
    PaintPorthole(p, {58, 34}, 5.5f, steel, !c.wrecked);
    if (!c.wrecked)
        PaintLamp(p, {96, 38}, 2.2f, Hex(0xfff3b0));
    c.Finish(p, hull | tower);
}

// The gyro-sub: a teal body with a glass dome, a tail fin, a ski underneath and a short
// mast that carries the rotor.
void PaintGyro(Painter& p, Condition c) {
    const Color body = c.Tone(Hex(0x2bbfae));
    const Color accent = c.Tone(Hex(0xff9a2e));
    const Color steel = c.Tone(kSteel);

    // The mast and the knob on its end must share the angle and the pivot, or they would come
    // apart on a wreck.
    const Shape mast = c.Askew(RoundedRect({49.5f, 5, 54.5f, 26}, 2), 14, {52, 26});
    // The gradient runs across the mast to make it look round. It is fixed to the picture and does
    // not turn with a tilted mast, whose top moves about 5 pixels sideways and so mostly takes an
    // end colour.
    p.FillOutlined(
        mast,
        LinearGradient({49, 0}, {55, 0}, {{0, Lighter(steel, 0.3f)}, {1, Darker(steel, 0.3f)}}),
        kOutline, 1.5f);
    p.FillOutlined(c.Askew(Circle({52, 6}, 3.2f), 14, {52, 26}), Solid(accent), kOutline, 1.5f);

    // The struts start inside the hull, which is painted over their upper ends. They stay put on a
    // wreck while the ski tilts.
    for (float x : {34.0f, 66.0f})
        p.FillOutlined(Line({x, 46}, {x - 4, 50}, 3), Solid(steel), kOutline, 1.5f);
    p.FillOutlined(c.Askew(Stroke({{18, 50}, {70, 50}, {76, 47}}, 3, 3), -3, {44, 50}),
                   Solid(Darker(steel, 0.2f)), kOutline, 1.5f);

    // The curve passes through the given points, with 4 steps between neighbours: 5 points become
    // a 20-point outline.
    const Shape fin = Polygon(SmoothLoop({{7, 20}, {13, 19}, {27, 33}, {24, 40}, {9, 38}}, 4));
    PaintBody(p, fin, Darker(body, 0.15f));
    p.Fill(fin & RoundedRect({0, 24, 30, 28}, 0), accent);

    const Shape hull = c.Dented(
        SmoothUnion(Ellipse({56, 37}, {40, 12.5f}), Circle({72, 33}, 14), 8), {{40, 50}, {90, 44}});
    PaintBody(p, hull, body);
    p.Fill(hull.Grown(-1) & RoundedRect({0, 40, 104, 43.5f}, 0), accent);
    PaintRivets(p, hull, {20, 37}, {50, 37}, 5, body);

    // y grows downwards and the half-plane's outward side is up, so it holds everything below y
    // 37. Taking it away leaves the dome a flat base there.
    const Shape dome = Circle({73, 32}, 10.5f) - HalfPlane({0, 37}, {0, -1});
    // Filled whole, not as a ring, so the slightly see-through glass lies on a dark ground.
    p.Fill(dome.Grown(1.5f), kOutline);
    if (c.wrecked) {
        p.Fill(dome, Hex(0x11181c));
        p.Fill(Stroke({{67, 25}, {72, 31}, {70, 35}}, 1.2f, 0.6f) & dome, Hex(0x7a8890, 0.8f));
        p.Fill(Stroke({{78, 24}, {74, 31}}, 1.0f, 0.5f) & dome, Hex(0x7a8890, 0.8f));
    } else {
        // The centre is up and to the left of the dome's own, which puts the highlight there. The
        // dome's farthest corner is about 15.8 pixels away, so the 16-pixel radii just bring the
        // darkest stop into view.
        p.Fill(dome, RadialGradient({70, 27}, {16, 16},
                                    {{0, Lighter(kGlass, 0.7f)},
                                     {0.55f, WithAlpha(kGlass, 0.9f)},
                                     {1, Darker(kGlass, 0.5f)}}));
        p.Fill(Ellipse({72, 33}, {3.5f, 2.5f}) & dome, Hex(0x10333f, 0.7f));
        PaintShine(p, {69, 26}, {5, 3}, 0.85f);
    }
    PaintPorthole(p, {46, 38}, 4.5f, steel, !c.wrecked);
    if (!c.wrecked)
        PaintLamp(p, {96, 39}, 2.2f, Hex(0xfff3b0));
    c.Finish(p, hull | fin);
}

// The hunter: long, sharp-nosed, crimson over a violet belly, with a shark's fins.
void PaintHunter(Painter& p, Condition c) {
    const Color crimson = c.Tone(Hex(0xd8304c));
    const Color violet = c.Tone(Hex(0x5a2a8c));
    // Not toned, because the intact window alone uses it.
    const Color glow = Hex(0x6ff5ff);

    // The base of the fin reaches below the hull's top edge and is covered when the hull is
    // painted.
    const Shape dorsal = c.Askew(
        Polygon(SmoothLoop({{44, 24}, {56, 14}, {65, 6.5f}, {68, 8}, {67, 16}, {74, 24}}, 4)), -6,
        {60, 24});
    PaintBody(p, dorsal, Darker(crimson, 0.1f));
    const Shape tailTop = Polygon(SmoothLoop({{16, 30}, {6, 14}, {11, 13}, {30, 28}}, 3));
    const Shape tailBottom =
        c.Askew(Polygon(SmoothLoop({{16, 36}, {8, 48}, {13, 48.5f}, {30, 39}}, 3)), 8, {22, 38});
    PaintBody(p, tailTop, Darker(crimson, 0.1f));
    PaintBody(p, tailBottom, violet);

    // The nose ends at x 109, which leaves 3 pixels of this model's 112 for the outline.
    const Shape hull = c.Dented(Polygon(SmoothLoop({{11, 31},
                                                    {26, 25},
                                                    {50, 21},
                                                    {80, 22},
                                                    {100, 28},
                                                    {109, 34},
                                                    {100, 39},
                                                    {78, 44},
                                                    {48, 46},
                                                    {24, 42},
                                                    {11, 36}},
                                                   6)),
                                {{60, 47}, {90, 23}});
    PaintBody(p, hull, crimson);
    // The half-plane keeps what lies below y 36. The violet starts slightly see-through, so some
    // crimson shows at the top of the belly.
    p.Fill(hull.Grown(-1) & HalfPlane({0, 36}, {0, -1}),
           LinearGradient({0, 36}, {0, 46},
                          {{0, WithAlpha(violet, 0.85f)}, {1, Darker(violet, 0.45f)}}));
    // Covers the seam between the two colours at y 36.
    p.Fill(hull.Grown(-1) & RoundedRect({0, 35, 112, 36.5f}, 0), Lighter(crimson, 0.2f));
    // Each arc is centred 6 pixels left of x with a radius of 6, so its middle falls on x and it
    // bulges towards the nose.
    for (float x : {38.0f, 43.0f, 48.0f})
        p.Fill(Arc({x - 6, 33}, 6, -40, 40, 1.4f) & hull, Darker(crimson, 0.55f));

    // Painted after the hull, unlike the other fins, because it lies on the near side.
    const Shape pectoral =
        c.Askew(Polygon(SmoothLoop({{58, 40}, {72, 41}, {53, 50.5f}, {47, 50}}, 3)), 6, {62, 41});
    PaintBody(p, pectoral, Darker(violet, 0.1f));

    const Shape window = Polygon(SmoothLoop({{78, 27}, {93, 28.5f}, {98, 31}, {82, 31.5f}}, 3));
    p.Fill(window.Grown(1.5f), kOutline);
    if (c.wrecked) {
        p.Fill(window, Hex(0x15101a));
    } else {
        // The glow is at full strength inside the window too, so the glass has to be painted after
        // it. Outside it fades with the square: 2 pixels out, a quarter of 0.35 is left.
        p.Glow(window, 4, WithAlpha(glow, 0.35f));
        p.Fill(window, LinearGradient({0, 27}, {0, 32}, {{0, Lighter(glow, 0.6f)}, {1, glow}}));
        PaintShine(p, {100, 30}, {8, 2.5f}, 0.4f);
    }
    c.Finish(p, hull | dorsal);
}

// `name` is the stem of the sprite names, and `width` is the picture's width; the height is the
// same for all models.
struct Model {
    const char* name;
    int width;
    void (*paint)(Painter&, Condition);
};

// The order matters: each model's seed follows from its place, so inserting one changes the wreck
// markings of those after it.
constexpr Model kModels[] = {
    {"sub0", 104, PaintClassic},
    {"sub1", 104, PaintGyro},
    {"sub2", 112, PaintHunter},
};

// The blades mirror each other about (10, 18), the middle of the 20 by 36 picture, so the
// propeller can spin about its centre. The hub covers the gap between them from y 17 to 19.
void PaintPropeller(PixelImage& image) {
    Painter p(image);
    const Color bronze = Hex(0xe0a040);
    for (float y : {10.5f, 25.5f})
        PaintBody(p, Ellipse({10, y}, {5.5f, 6.5f}), bronze, 1.5f);
    PaintBody(p, Circle({10, 18}, 4.5f), kSteel, 1.5f);
    PaintShine(p, {9, 16.5f}, {2, 1.3f}, 0.8f);
}

// Balanced about the picture's middle, (32, 7), like the propeller. The coloured tips are 8 pixels
// long and clipped to the blade, which keeps its rounded ends.
void PaintRotor(PixelImage& image) {
    Painter p(image);
    const Shape blade = RoundedRect({3, 4.5f, 61, 9.5f}, 2.5f);
    PaintBody(p, blade, Hex(0x5a6a78), 1.5f);
    for (float x0 : {3.0f, 53.0f})
        p.Fill(blade & RoundedRect({x0, 0, x0 + 8, 14}, 0), Hex(0xff9a2e));
    PaintBody(p, Circle({32, 7}, 4.5f), kSteel, 1.5f);
}

}  // namespace

void RegisterSubmarines(AssetCatalog& catalog) {
    uint32_t seed = 0x5eed;
    for (const Model& model : kModels) {
        // Stepped once per model, outside the inner loop, so a hull and its wreck share a seed.
        seed += 977;
        for (bool wrecked : {false, true}) {
            const std::string name = std::string(model.name) + (wrecked ? "_wreck" : "_hull");
            const Condition condition{wrecked, seed};
            // The model and condition are captured by value, so the painter stays usable after the
            // loop variables are gone.
            catalog.AddSprite(name, model.width, 56, [model, condition](PixelImage& image) {
                Painter p(image);
                model.paint(p, condition);
            });
        }
    }
    catalog.AddSprite("propeller", 20, 36, PaintPropeller);
    catalog.AddSprite("rotor", 64, 14, PaintRotor);
}

}  // namespace korvana::art
