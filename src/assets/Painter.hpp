// A small anti-aliased painter for the game's art. Shapes are signed distances in pixels
// (negative inside), so every edge gets a smooth one-pixel ramp, shapes combine with min and
// max, and any shape can clip another. Coordinates are pixels from the top left, y down;
// angles are degrees, 0 pointing right and 90 pointing down.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Math.hpp"

namespace korvana::draw {

// An axis-aligned rectangle in pixels. Shapes keep one so that filling touches only the
// pixels that can be covered.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Box Everything();
    Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box Moved(Vec2 by) const { return {x0 + by.x, y0 + by.y, x1 + by.x, y1 + by.y}; }
    Vec2 Centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    friend Box Union(Box a, Box b);
    friend Box Intersection(Box a, Box b);
};

class Shape {
  public:
    using Distance = std::function<float(Vec2)>;

    Shape(Box bounds, Distance distance);

    float DistanceAt(Vec2 p) const { return distance_(p); }
    const Box& Bounds() const { return bounds_; }
    // At most how much the distance changes per pixel moved; 0 when the shape does not know.
    float Slope() const { return promise_.slope; }

    Shape Grown(float by) const;    // a negative amount shrinks
    Shape Ring(float width) const;  // a band of `width` centred on the edge
    Shape Moved(Vec2 by) const;
    Shape Rotated(float degrees, Vec2 about) const;
    // Negative factors mirror. Distances are scaled by the smaller factor, which keeps the
    // edge ramp within a pixel for the modest squashes the art uses.
    Shape Scaled(Vec2 factor, Vec2 about) const;
    // Pushes the edge out by `by(p)` (in) pixels, at most `reach` either way: rough rock,
    // wobbly outlines.
    Shape Displaced(float reach, std::function<float(Vec2)> by) const;
    // Samples the distance on a pixel grid, each point once when first needed, and looks it
    // up from then on: for a complex shape (a long polygon, a noisy edge) that is filled,
    // outlined and shaded many times. The grid fills as it is read, so a baked shape (and
    // every copy of it) belongs to the one thread that paints with it.
    Shape Baked() const;

    friend Shape operator|(const Shape& a, const Shape& b);  // union
    friend Shape operator&(const Shape& a, const Shape& b);  // intersection
    friend Shape operator-(const Shape& a, const Shape& b);  // a without b
    friend Shape SmoothUnion(const Shape& a, const Shape& b, float radius);

  private:
    // What the painter's own shapes promise. Outside its bounds a shape is never nearer than
    // the bounds are, so a union can leave out a far part it knows cannot be the nearest. Its
    // distance changes by at most `slope` per pixel moved (0: no promise), so a fill can pass
    // over pixels that are surely all outside, or all inside. A shape made from an outside
    // distance function promises nothing.
    struct Promise {
        bool boundedByBox = false;
        float slope = 0;
    };
    Shape(Box bounds, Distance distance, Promise promise);
    friend Shape Circle(Vec2 centre, float radius);
    friend Shape RoundedRect(Box box, float radius);
    friend Shape Polygon(std::vector<Vec2> points);
    friend Shape Stroke(std::vector<Vec2> points, float startWidth, float endWidth);
    friend Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
    friend Shape HalfPlane(Vec2 point, Vec2 outward);

    Box bounds_;
    Distance distance_;
    Promise promise_;
};

// Union that melts the two shapes together over `radius` pixels.
Shape SmoothUnion(const Shape& a, const Shape& b, float radius);

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundedRect(Box box, float radius);
Shape Polygon(std::vector<Vec2> points);
// A thick line with round ends.
Shape Line(Vec2 from, Vec2 to, float width);
// A thick polyline whose width changes evenly from its first point to its last.
Shape Stroke(std::vector<Vec2> points, float startWidth, float endWidth);
// A thick circular arc with round ends, from `fromDegrees` clockwise to `toDegrees`.
Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
// Everything on the side of the line through `point` that `outward` points away from.
Shape HalfPlane(Vec2 point, Vec2 outward);

// Catmull-Rom curves through the given points, `steps` segments per span.
std::vector<Vec2> SmoothLoop(const std::vector<Vec2>& points, int steps);
std::vector<Vec2> SmoothPath(const std::vector<Vec2>& points, int steps);

constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
constexpr Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
Color Lighter(Color c, float amount);  // towards white, keeping alpha
Color Darker(Color c, float amount);   // towards black, keeping alpha

// What a fill puts at each point.
using Paint = std::function<Color(Vec2)>;

struct ColorStop {
    float at;
    Color color;
};

Paint Solid(Color color);
// Remembers the last colour it looked up (a row of an upright gradient keeps its colour), so
// like a baked shape it belongs to one painting thread.
Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// Elliptical: stop 0 at the centre, stop 1 on the ellipse with the given radii.
Paint RadialGradient(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops);
// Interpolated in premultiplied form, so a fade to transparent does not darken on the way.
Color SampleStops(const std::vector<ColorStop>& stops, float t);

// Smooth value noise in 0..1 that repeats exactly every `period` pixels across, so tiled
// backgrounds and the textures on them join without a seam.
class SeamlessNoise {
  public:
    SeamlessNoise(uint32_t seed, float period);

    // Features about `cell` pixels wide; the cell is rounded so that it divides the period.
    float At(Vec2 p, float cell) const;
    // Octaves of halving size and weight, normalised back to 0..1.
    float Fractal(Vec2 p, float cell, int octaves) const;

  private:
    float Lattice(uint32_t column, int iy, uint32_t octave) const;
    float At(Vec2 p, float cell, uint32_t octave) const;

    uint32_t seed_;
    float period_;
};

class Painter {
  public:
    // With `wrapX`, whatever crosses the left or right edge comes back in at the other, as a
    // tiled background needs. Shapes at least as wide as the picture are taken to repeat by
    // themselves and are drawn once. A draft picture (PixelImage::draftStep) gets only the top
    // left pixel of each block painted, exactly as the whole picture would have it.
    explicit Painter(PixelImage& image, bool wrapX = false);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color color);
    // The house look: a dark outline `width` pixels wide around the shape, then the shape.
    void FillOutlined(const Shape& shape, const Paint& paint, Color outline, float width);
    // Like Fill, but the edge fades over `softness` pixels each side of it.
    void FillSoft(const Shape& shape, float softness, const Paint& paint);
    // Light inside the shape that fades to nothing `radius` pixels outside it.
    void Glow(const Shape& shape, float radius, Color color);

  private:
    // How a fill's weight follows the distance from the shape's edge: `weight(d)` (clipped to
    // 0..1), nothing from `noneFrom` out and the whole colour from `wholeTo` in.
    template <typename Weight>
    struct Coverage {
        Weight weight;
        float noneFrom, wholeTo;
    };
    // Blends `paint` over every pixel in `bounds`, weighted by the coverage of the shape.
    template <typename Weight>
    void Cover(const Shape& shape, const Box& bounds, const Coverage<Weight>& coverage,
               const Paint& paint);

    PixelImage& image_;
    bool wrapX_;
};

}  // namespace korvana::draw
