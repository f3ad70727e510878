// Interface icons: white symbols with a thin dark edge, tinted by the scene, and the plain
// white square that overlays and simple shapes are drawn with.
#include <cmath>

#include "assets/ArtParts.hpp"
#include "assets/ArtStyle.hpp"

namespace korvana::art {

namespace {

using namespace draw;

// The middle of the 64 by 64 pictures that RegisterIcons asks for. The icon shapes are written in
// pixels of that size, so changing it there means redrawing them too.
constexpr Vec2 kCentre{32, 32};

// A triangular head with softened corners, its tip `size` pixels along `direction`.
Shape ArrowHead(Vec2 at, float degrees, float size) {
    const float a = degrees * kDegToRad;
    const Vec2 dir{std::cos(a), std::sin(a)}, across{-dir.y, dir.x};
    // The two back corners lie 0.85 of `size` to either side of `at` and 0.35 behind it, so `at`
    // is inside the head and not on its back edge. For size 9 that is 7.65 across and 3.15 back,
    // before growing adds a pixel all round.
    return Polygon({at + dir * size, at + across * size * 0.85f - dir * size * 0.35f,
                    at - across * size * 0.85f - dir * size * 0.35f})
        .Grown(1);
}

// Where on a circle of `radius` around the centre an angle points.
Vec2 OnCircle(float radius, float degrees) {
    // y runs down the picture, so angles turn clockwise and 90 points down. In the retry icon,
    // radius 15 at 245 degrees gives about (25.7, 18.4), up and to the left, where the arc ends
    // and its head belongs.
    return kCentre + Vec2{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)} * radius;
}

Shape Speaker() {
    return Polygon({{13, 26}, {21, 26}, {31, 17}, {31, 47}, {21, 38}, {13, 38}}).Grown(1.5f);
}

Shape ArrowDown() {
    return RoundedRect({27, 11, 37, 36}, 3) | Polygon({{18, 35}, {46, 35}, {32, 50}}).Grown(2);
}

// The shape is a plain function pointer, so the lambdas in the table cannot capture anything. An
// icon's shape is built only when its picture is painted.
struct Icon {
    const char* name;
    Shape (*shape)();
};

constexpr Icon kIcons[] = {
    {"icon_pause",
     [] {
         return RoundedRect({18, 15, 28, 49}, 3) | RoundedRect({36, 15, 46, 49}, 3);
     }},
    {"icon_play",
     [] {
         return Polygon({{24, 18}, {47, 32}, {24, 46}}).Grown(3.5f);
     }},
    {"icon_retry",
     [] { return Arc(kCentre, 15, -20, 245, 6) | ArrowHead(OnCircle(15, 245), 335, 9); }},
    {"icon_home",
     [] {
         const Shape roof = Polygon({{32, 13}, {51, 30}, {13, 30}}).Grown(2);
         const Shape walls = RoundedRect({18, 28, 46, 51}, 2) | RoundedRect({40, 14, 46, 26}, 1);
         // The door is cut last and reaches y 56, past the bottom of the walls at 51, so the
         // opening runs out through the lower edge and its rounded lower corners do not show.
         return (roof | walls) - RoundedRect({28, 38, 36, 56}, 2);
     }},
    {"icon_shop",
     [] {
         const Shape basket = Polygon({{18, 22}, {50, 22}, {45, 39}, {22, 39}}).Grown(2);
         const Shape handle = Stroke({{9, 15}, {15, 15}, {20, 36}}, 4, 4);
         Shape cart = (basket - RoundedRect({24, 27, 44, 30}, 1.5f)) | handle;
         for (float x : {25.0f, 42.0f})
             cart = cart | Circle({x, 48}, 4.5f);
         return cart;
     }},
    {"icon_missions",
     [] {
         Shape board = RoundedRect({14, 14, 50, 55}, 5);
         for (float y : {25.0f, 34.0f, 43.0f}) {
             // Ticks and bars are cut out of the board, not drawn on it. For y = 25 the tick goes
             // from (19, 26) down to (21.5, 28.5) and up to (25.5, 24).
             board = board - Stroke({{19, y + 1}, {21.5f, y + 3.5f}, {25.5f, y - 1}}, 2.5f, 2.5f);
             board = board - RoundedRect({29, y, 45, y + 3}, 1.5f);
         }
         return board | RoundedRect({21, 9, 43, 18}, 3);
     }},
    {"icon_sound_on",
     [] {
         return Speaker() | Arc({31, 32}, 8, -50, 50, 4) | Arc({31, 32}, 16, -50, 50, 4);
     }},
    {"icon_sound_off",
     [] {
         return Speaker() | Line({38, 25}, {51, 39}, 5) | Line({51, 25}, {38, 39}, 5);
     }},
    {"icon_share",
     [] {
         const Vec2 a{44, 17}, b{19, 32}, c{44, 47};
         return Line(a, b, 4) | Line(b, c, 4) | Circle(a, 7) | Circle(b, 7) | Circle(c, 7);
     }},
    {"icon_leaderboard",
     [] {
         return RoundedRect({11, 32, 24, 52}, 2) | RoundedRect({26, 16, 39, 52}, 2) |
                RoundedRect({41, 25, 54, 52}, 2);
     }},
    {"icon_signin",
     [] {
         return Circle({32, 22}, 9.5f) | (Ellipse({32, 53}, {18, 17}) & HalfPlane({0, 52}, {0, 1}));
     }},
    {"icon_quit",
     [] {
         // The arc leaves a gap from 235 to 305 degrees, 70 wide and centred on straight up, and
         // the stem passes through it.
         return Arc({32, 34}, 16, -55, 235, 5.5f) | Line({32, 12}, {32, 31}, 5.5f);
     }},
    {"icon_camera",
     [] {
         const Shape body = RoundedRect({10, 22, 54, 50}, 6) | RoundedRect({22, 15, 38, 25}, 3);
         return (body - Circle({32, 36}, 9.5f)) | Circle({32, 36}, 5.5f);
     }},
    {"icon_arrow_down", ArrowDown},
    {"icon_arrow_up",
     [] {
         // Mirroring about the centre turns y into 64 - y, so the arrow's tip moves from 50 to 14
         // before growing.
         return ArrowDown().Scaled({1, -1}, kCentre);
     }},
    {"icon_video",
     [] {
         return RoundedRect({10, 16, 54, 48}, 6) -
                Polygon({{28, 25}, {40, 32}, {28, 39}}).Grown(1.5f);
     }},
    {"icon_close",
     [] {
         return Line({19, 19}, {45, 45}, 8) | Line({45, 19}, {19, 45}, 8);
     }},
    {"icon_check",
     [] {
         return Stroke({{15, 33}, {27, 45}, {49, 21}}, 8, 8);
     }},
};

}  // namespace

void RegisterIcons(AssetCatalog& catalog) {
    for (const Icon& icon : kIcons) {
        // Capturing by reference works because `icon` refers to an entry of kIcons, which lives as
        // long as the program. A loop variable held by value would be gone if the picture were
        // painted after the loop.
        catalog.AddSprite(icon.name, 64, 64, [&icon](PixelImage& image) {
            Painter p(image);
            PaintSymbol(p, icon.shape(), 2);
        });
    }
    catalog.AddSprite("white", 4, 4, [](PixelImage& image) {
        Painter p(image);
        p.Fill(RoundedRect(
                   {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, 0),
               kWhite);
    });
}

}  // namespace korvana::art
