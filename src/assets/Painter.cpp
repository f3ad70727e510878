#include "assets/Painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace korvana::draw {

namespace {

float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}

// Starts inverted so that the first point added makes it that point.
constexpr float kSqrt2 = 1.41421356f;

constexpr Box kNothing{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

Box PointBounds(const std::vector<Vec2>& points) {
    Box b = kNothing;
    for (Vec2 p : points)
        b = Union(b, Box{p.x, p.y, p.x, p.y});
    return b;
}

// The bounds of a box's four corners after `transform`.
template <typename Transform>
Box TransformedBox(const Box& b, const Transform& transform) {
    std::vector<Vec2> corners;
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}})
        corners.push_back(transform(corner));
    return PointBounds(corners);
}

float SquaredDistanceToSegment(Vec2 p, Vec2 a, Vec2 b, float* along = nullptr) {
    const Vec2 e = b - a, w = p - a;
    const float len2 = Dot(e, e);
    const float t = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f;
    if (along)
        *along = t;
    const Vec2 off = w - e * t;
    return Dot(off, off);
}

// The square of how far a point lies outside a box (0 inside it).
float SquaredOutsideBy(const Box& b, Vec2 p) {
    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
    const float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
    return dx * dx + dy * dy;
}

// A segment's box is a lower bound on its distance, but the two are rounded differently: a
// part is left out only where its box is a whole pixel farther than the nearest so far, so
// that what is measured is exactly what measuring every part would give.
bool SurelyBeyond(float squaredOutside, float reach) {
    return reach < 0 || squaredOutside > reach * reach;
}

// std::lround's rounding (halves away from zero) of a value from 0 up, without a library
// call: in double, v + 0.5 is exact for every float v from 0.5 up, and below 0.5 it stays
// under 1.
long RoundHalfUp(float v) {
    return static_cast<long>(static_cast<double>(v) + 0.5);
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(RoundHalfUp(Clamp01(v) * 255.0f));
}

// Straight-alpha "over": what the atlas and the PNG expect.
void BlendOver(uint8_t* pixel, Color c, float weight) {
    const float sa = Clamp01(c.a) * weight;
    if (sa <= 0)
        return;
    const std::array<float, 3> source = {c.r, c.g, c.b};
    // Wholly opaque, the colour replaces what was there (the sums below come to just that).
    if (sa == 1) {
        for (int i = 0; i < 3; ++i)
            pixel[i] = ToByte(source[i]);
        pixel[3] = 255;
        return;
    }
    const float da = pixel[3] / 255.0f;
    const float keep = da * (1 - sa);
    const float oa = sa + keep;
    for (int i = 0; i < 3; ++i)
        pixel[i] = ToByte((Clamp01(source[i]) * sa + pixel[i] / 255.0f * keep) / oa);
    pixel[3] = ToByte(oa);
}

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

Box Box::Everything() {
    constexpr float kFar = 1e7f;
    return {-kFar, -kFar, kFar, kFar};
}

Box Union(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Intersection(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape::Shape(Box bounds, Distance distance) : bounds_(bounds), distance_(std::move(distance)) {}

Shape::Shape(Box bounds, Distance distance, Promise promise)
    : bounds_(bounds), distance_(std::move(distance)), promise_(promise) {}

namespace {

// The slope of a shape made of two: the steeper, if both promise one.
float SteeperOf(float a, float b) {
    return a > 0 && b > 0 ? std::max(a, b) : 0.0f;
}

// How far a point lies outside a box (0 inside it).
float OutsideBy(const Box& b, Vec2 p) {
    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
    const float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
    return std::sqrt(dx * dx + dy * dy);
}

// A part of a union is left out only where it is surely farther than the nearest so far: by
// a pixel more than rounding could ever take off, so the union's value is exactly the one
// measuring it would give.
constexpr float kSurelyFarther = 1;

// A long outline is measured in runs of a few consecutive segments, each with the box round
// it: a run whose box is surely farther than the nearest so far is left out whole.
struct SegmentRun {
    size_t begin = 0, end = 0;
    Box box = kNothing;
    float widestHalf = 0;  // a stroke's widest half width along the run
};

constexpr size_t kRunLength = 8;

template <typename Segment>
std::vector<SegmentRun> RunsOf(const std::vector<Segment>& segments) {
    std::vector<SegmentRun> runs;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i % kRunLength == 0)
            runs.push_back({i, i});
        SegmentRun& run = runs.back();
        run.end = i + 1;
        run.box = Union(run.box, PointBounds({segments[i].from, segments[i].to}));
    }
    return runs;
}

// The run whose box is nearest: measured first, it makes the others likely to be left out.
size_t NearestRun(const std::vector<SegmentRun>& runs, Vec2 p) {
    size_t nearest = 0;
    float nearestOutside = std::numeric_limits<float>::max();
    for (size_t i = 0; i < runs.size(); ++i) {
        const float outside = SquaredOutsideBy(runs[i].box, p);
        if (outside < nearestOutside) {
            nearestOutside = outside;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace

Shape Shape::Grown(float by) const {
    return {bounds_.Grown(std::max(by, 0.0f)), [d = distance_, by](Vec2 p) { return d(p) - by; },
            promise_};
}

Shape Shape::Ring(float width) const {
    const float half = width * 0.5f;
    return {bounds_.Grown(half), [d = distance_, half](Vec2 p) { return std::abs(d(p)) - half; },
            promise_};
}

Shape Shape::Moved(Vec2 by) const {
    return {bounds_.Moved(by), [d = distance_, by](Vec2 p) { return d(p - by); }, promise_};
}

Shape Shape::Rotated(float degrees, Vec2 about) const {
    const Box bounds =
        TransformedBox(bounds_, [&](Vec2 p) { return about + Rotate(p - about, degrees); });
    return {
        bounds,
        [d = distance_, degrees, about](Vec2 p) { return d(about + Rotate(p - about, -degrees)); },
        promise_};
}

Shape Shape::Scaled(Vec2 factor, Vec2 about) const {
    const Box bounds = TransformedBox(bounds_, [&](Vec2 p) {
        return Vec2{about.x + (p.x - about.x) * factor.x, about.y + (p.y - about.y) * factor.y};
    });
    const float shrink = std::min(std::abs(factor.x), std::abs(factor.y));
    // A step of one pixel is at most 1 / shrink pixels in the shape's own measure.
    return {bounds,
            [d = distance_, factor, about, shrink](Vec2 p) {
                const Vec2 q{about.x + (p.x - about.x) / factor.x,
                             about.y + (p.y - about.y) / factor.y};
                return d(q) * shrink;
            },
            {.slope = promise_.slope}};
}

Shape Shape::Displaced(float reach, std::function<float(Vec2)> by) const {
    return {bounds_.Grown(reach),
            [d = distance_, reach, by = std::move(by)](Vec2 p) {
                return d(p) - std::clamp(by(p), -reach, reach);
            },
            {.boundedByBox = promise_.boundedByBox}};
}

Shape Shape::Baked() const {
    // Far enough out for outlines, glows and shifted copies of the shape.
    constexpr float kMargin = 16;
    constexpr float kLargest = 4096.0f * 4096.0f;
    const Box area = bounds_.Grown(kMargin);
    const float x0 = std::floor(area.x0), y0 = std::floor(area.y0);
    const float spanX = std::ceil(area.x1) - x0 + 1, spanY = std::ceil(area.y1) - y0 + 1;
    if (spanX * spanY > kLargest)
        return *this;
    const int w = static_cast<int>(spanX), h = static_cast<int>(spanY);
    // Each grid point is measured the first time a look-up needs it: most of the margin, and
    // much of a sparse shape's box, is never asked for.
    auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(w) * h,
                                                     std::numeric_limits<float>::quiet_NaN());
    return {bounds_,
            [grid, distance = distance_, x0, y0, w, h](Vec2 p) {
                const float fx = p.x - x0 - 0.5f, fy = p.y - y0 - 0.5f;
                const float cx = std::clamp(fx, 0.0f, static_cast<float>(w - 1));
                const float cy = std::clamp(fy, 0.0f, static_cast<float>(h - 1));
                // The margin makes the grid at least 33 samples each way.
                const int i = std::min(static_cast<int>(cx), w - 2);
                const int j = std::min(static_cast<int>(cy), h - 2);
                const int i1 = i + 1, j1 = j + 1;
                const float tx = cx - i, ty = cy - j;
                auto at = [&](int x, int y) {
                    float& measured = (*grid)[static_cast<size_t>(y) * w + x];
                    if (std::isnan(measured))
                        measured = distance({x0 + x + 0.5f, y0 + y + 0.5f});
                    return measured;
                };
                // On a grid line (a pixel's centre is on two) the far side weighs nothing:
                // a + (b - a) * 0 is a for any finite b unless a is zero, so b is measured
                // only then.
                const auto along = [&](int row) {
                    const float near = at(i, row);
                    return tx == 0 && near != 0 ? near : Lerp(near, at(i1, row), tx);
                };
                const float top = along(j);
                const float inside = ty == 0 && top != 0 ? top : Lerp(top, along(j1), ty);
                // Beyond the grid, add how far beyond: still a lower bound on the distance.
                return inside + Length({fx - cx, fy - cy});
            },
            // Between grid points, as steep as the grid's steepest side each way at once;
            // beyond the grid, one pixel farther per pixel out, along that way alone.
            {promise_.boundedByBox,
             promise_.slope > 0 ? std::max(promise_.slope, 1.0f) * kSqrt2 : 0.0f}};
}

Shape operator|(const Shape& a, const Shape& b) {
    const Box union_ = Union(a.bounds_, b.bounds_);
    const Shape::Promise both{a.promise_.boundedByBox && b.promise_.boundedByBox,
                              SteeperOf(a.promise_.slope, b.promise_.slope)};
    if (!b.promise_.boundedByBox) {
        return {union_,
                [da = a.distance_, db = b.distance_](Vec2 p) { return std::min(da(p), db(p)); },
                both};
    }
    return {union_,
            [da = a.distance_, db = b.distance_, far = b.bounds_](Vec2 p) {
                const float nearest = da(p);
                // Only outside its bounds does a part promise anything.
                const float beyond = OutsideBy(far, p);
                if (beyond > 0 && beyond > nearest + kSurelyFarther)
                    return nearest;
                return std::min(nearest, db(p));
            },
            both};
}

Shape operator&(const Shape& a, const Shape& b) {
    return {Intersection(a.bounds_, b.bounds_),
            [da = a.distance_, db = b.distance_](Vec2 p) { return std::max(da(p), db(p)); },
            {.slope = SteeperOf(a.promise_.slope, b.promise_.slope)}};
}

Shape operator-(const Shape& a, const Shape& b) {
    return {a.bounds_,
            [da = a.distance_, db = b.distance_](Vec2 p) { return std::max(da(p), -db(p)); },
            {a.promise_.boundedByBox, SteeperOf(a.promise_.slope, b.promise_.slope)}};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float radius) {
    // The blend can bulge out by a quarter of the radius at most.
    const Box bounds = Union(a.Bounds(), b.Bounds()).Grown(radius * 0.25f);
    return {bounds,
            [a, b, radius](Vec2 p) {
                const float da = a.DistanceAt(p), db = b.DistanceAt(p);
                const float h = Clamp01(0.5f + 0.5f * (db - da) / radius);
                return Lerp(db, da, h) - radius * h * (1 - h);
            },
            // The blend's slope is a mix of the two parts' slopes.
            {a.promise_.boundedByBox && b.promise_.boundedByBox,
             SteeperOf(a.promise_.slope, b.promise_.slope)}};
}

Shape Circle(Vec2 centre, float radius) {
    return {Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
            [centre, radius](Vec2 p) { return Length(p - centre) - radius; },
            {true, 1}};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    const Box bounds{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x,
                     centre.y + radii.y};
    return {bounds, [centre, radii](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = Length({q.x / radii.x, q.y / radii.y});
                const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                if (k1 <= 0)
                    return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1) / k1;
            }};
}

Shape RoundedRect(Box box, float radius) {
    const Vec2 centre = box.Centre();
    const Vec2 half{(box.x1 - box.x0) * 0.5f, (box.y1 - box.y0) * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {box,
            [centre, half, radius](Vec2 p) {
                const Vec2 q{std::abs(p.x - centre.x) - half.x + radius,
                             std::abs(p.y - centre.y) - half.y + radius};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            {true, 1}};
}

Shape Polygon(std::vector<Vec2> points) {
    struct Edge {
        Vec2 from, to;
    };
    std::vector<Edge> edges;
    for (size_t i = 0, j = points.size() - 1; points.size() >= 3 && i < points.size(); j = i++)
        edges.push_back({points[i], points[j]});
    std::vector<SegmentRun> runs = RunsOf(edges);
    return {PointBounds(points),
            [edges = std::move(edges), runs = std::move(runs)](Vec2 p) {
                if (edges.empty())
                    return std::numeric_limits<float>::max();
                // Even-odd crossings of a ray to the right decide inside or out; no edge of
                // a run wholly above or below the ray crosses it.
                float sign = 1;
                for (const SegmentRun& run : runs) {
                    if (p.y < run.box.y0 || p.y >= run.box.y1)
                        continue;
                    for (size_t i = run.begin; i < run.end; ++i) {
                        const Vec2 e = edges[i].to - edges[i].from, w = p - edges[i].from;
                        const bool up = p.y >= edges[i].from.y,
                                   down = p.y<edges[i].to.y, left = e.x * w.y> e.y * w.x;
                        if ((up && down && left) || (!up && !down && !left))
                            sign = -sign;
                    }
                }
                // Square roots keep their order, so the nearest square gives the nearest.
                float nearest2 = std::numeric_limits<float>::max();
                const auto measure = [&](const SegmentRun& run) {
                    for (size_t i = run.begin; i < run.end; ++i) {
                        nearest2 = std::min(
                            nearest2, SquaredDistanceToSegment(p, edges[i].from, edges[i].to));
                    }
                };
                const size_t first = NearestRun(runs, p);
                measure(runs[first]);
                for (size_t r = 0; r < runs.size(); ++r) {
                    if (r != first && !SurelyBeyond(SquaredOutsideBy(runs[r].box, p),
                                                    std::sqrt(nearest2) + kSurelyFarther))
                        measure(runs[r]);
                }
                return sign * std::sqrt(nearest2);
            },
            {true, 1}};
}

Shape Line(Vec2 from, Vec2 to, float width) {
    return Stroke({from, to}, width, width);
}

Shape Stroke(std::vector<Vec2> points, float startWidth, float endWidth) {
    const Box bounds = PointBounds(points).Grown(std::max(startWidth, endWidth) * 0.5f);
    if (points.size() == 1) {
        return {
            bounds,
            [dot = points[0], startWidth](Vec2 p) { return Length(p - dot) - startWidth * 0.5f; },
            {true, 1}};
    }
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
    const float total = points.empty() ? 0.0f : std::max(along.back(), 1e-6f);
    const auto halfWidth = [=](float s) { return Lerp(startWidth, endWidth, s) * 0.5f; };
    struct Segment {
        Vec2 from, to;
        float alongFrom, alongTo;
    };
    std::vector<Segment> segments;
    for (size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1], points[i], along[i - 1], along[i]});
    std::vector<SegmentRun> runs = RunsOf(segments);
    // Along a segment the width changes by |endWidth - startWidth| over the whole
    // length.
    const float slope = total > 0 ? 1 + std::abs(endWidth - startWidth) / (2 * total) : 0.0f;
    for (SegmentRun& run : runs) {
        for (size_t i = run.begin; i <= run.end; ++i)
            run.widestHalf = std::max(run.widestHalf, halfWidth(along[i] / total));
    }
    return {bounds,
            [segments = std::move(segments), runs = std::move(runs), total, halfWidth](Vec2 p) {
                float nearest = std::numeric_limits<float>::max();
                const auto measure = [&](const SegmentRun& run) {
                    for (size_t i = run.begin; i < run.end; ++i) {
                        const Segment& segment = segments[i];
                        float t = 0;
                        const float d =
                            std::sqrt(SquaredDistanceToSegment(p, segment.from, segment.to, &t));
                        nearest = std::min(
                            nearest,
                            d - halfWidth(Lerp(segment.alongFrom, segment.alongTo, t) / total));
                    }
                };
                if (runs.empty())
                    return nearest;
                const size_t first = NearestRun(runs, p);
                measure(runs[first]);
                for (size_t r = 0; r < runs.size(); ++r) {
                    if (r != first && !SurelyBeyond(SquaredOutsideBy(runs[r].box, p),
                                                    nearest + kSurelyFarther + runs[r].widestHalf))
                        measure(runs[r]);
                }
                return nearest;
            },
            {true, slope}};
}

Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width) {
    const float span = std::fmod(std::fmod(toDegrees - fromDegrees, 360.0f) + 360.0f, 360.0f);
    const Vec2 start = centre + Rotate({radius, 0}, fromDegrees);
    const Vec2 end = centre + Rotate({radius, 0}, fromDegrees + span);
    const float half = width * 0.5f;
    return {Circle(centre, radius + half).Bounds(),
            [=](Vec2 p) {
                const Vec2 q = p - centre;
                const float angle = std::atan2(q.y, q.x) / kDegToRad;
                const float into =
                    std::fmod(std::fmod(angle - fromDegrees, 360.0f) + 360.0f, 360.0f);
                if (into <= span)
                    return std::abs(Length(q) - radius) - half;
                return std::min(Length(p - start), Length(p - end)) - half;
            },
            {true, 1}};
}

Shape HalfPlane(Vec2 point, Vec2 outward) {
    const float len = std::max(Length(outward), 1e-6f);
    const Vec2 n = outward * (1.0f / len);
    return {
        Box::Everything(), [point, n](Vec2 p) { return Dot(p - point, n); }, {.slope = Length(n)}};
}

namespace {

Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

std::vector<Vec2> Smooth(const std::vector<Vec2>& points, int steps, bool closed) {
    const int n = static_cast<int>(points.size());
    if (n < 3 || steps < 1)
        return points;
    auto at = [&](int i) {
        if (closed)
            return points[static_cast<size_t>((i % n + n) % n)];
        return points[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    std::vector<Vec2> out;
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        for (int s = 0; s < steps; ++s)
            out.push_back(
                CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(s) / steps));
    }
    if (!closed)
        out.push_back(points.back());
    return out;
}

}  // namespace

std::vector<Vec2> SmoothLoop(const std::vector<Vec2>& points, int steps) {
    return Smooth(points, steps, true);
}

std::vector<Vec2> SmoothPath(const std::vector<Vec2>& points, int steps) {
    return Smooth(points, steps, false);
}

Color Lighter(Color c, float amount) {
    return {Lerp(c.r, 1, amount), Lerp(c.g, 1, amount), Lerp(c.b, 1, amount), c.a};
}

Color Darker(Color c, float amount) {
    return {Lerp(c.r, 0, amount), Lerp(c.g, 0, amount), Lerp(c.b, 0, amount), c.a};
}

Paint Solid(Color color) {
    return [color](Vec2) { return color; };
}

Color SampleStops(const std::vector<ColorStop>& stops, float t) {
    if (stops.empty())
        return {0, 0, 0, 0};
    if (t <= stops.front().at)
        return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        const ColorStop& a = stops[i - 1];
        const ColorStop& b = stops[i];
        if (t > b.at)
            continue;
        const float k = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1.0f;
        const float alpha = Lerp(a.color.a, b.color.a, k);
        if (alpha <= 0)
            return WithAlpha(Lerp(a.color, b.color, k), 0);
        auto channel = [&](float ca, float cb) {
            return Lerp(ca * a.color.a, cb * b.color.a, k) / alpha;
        };
        return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
                channel(a.color.b, b.color.b), alpha};
    }
    return stops.back().color;
}

Paint LinearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
    const Vec2 axis = to - from;
    const float len2 = std::max(Dot(axis, axis), 1e-6f);
    // Along a row of an upright gradient the colour stays: it is looked up once.
    return [from, axis, len2, stops = std::move(stops),
            lastAt = std::numeric_limits<float>::quiet_NaN(), last = Color{}](Vec2 p) mutable {
        const float at = Dot(p - from, axis) / len2;
        if (at != lastAt) {
            lastAt = at;
            last = SampleStops(stops, at);
        }
        return last;
    };
}

Paint RadialGradient(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops) {
    return [centre, radii, stops = std::move(stops)](Vec2 p) {
        const Vec2 q = p - centre;
        return SampleStops(stops, Length({q.x / radii.x, q.y / radii.y}));
    };
}

SeamlessNoise::SeamlessNoise(uint32_t seed, float period)
    : seed_(Mix(seed + 0x9e3779b9U)), period_(std::max(period, 1.0f)) {}

float SeamlessNoise::Lattice(uint32_t wrapped, int iy, uint32_t octave) const {
    const uint32_t h =
        Mix(seed_ ^ Mix(wrapped * 0x8da6b343U + static_cast<uint32_t>(iy) * 0xd8163841U +
                        octave * 0xcb1ab31fU));
    return static_cast<float>(h >> 8) / static_cast<float>(1U << 24);
}

float SeamlessNoise::At(Vec2 p, float cell, uint32_t octave) const {
    const int cells = std::max(1, static_cast<int>(RoundHalfUp(period_ / std::max(cell, 1e-3f))));
    const float size = period_ / cells;
    const float fx = p.x / size, fy = p.y / size;
    const float x0 = std::floor(fx), y0 = std::floor(fy);
    const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    const float tx = Fade(fx - x0), ty = Fade(fy - y0);
    // The lattice wraps round every `cells` columns.
    const auto left = static_cast<uint32_t>((ix % cells + cells) % cells);
    const uint32_t right = left + 1 == static_cast<uint32_t>(cells) ? 0 : left + 1;
    const float top = Lerp(Lattice(left, iy, octave), Lattice(right, iy, octave), tx);
    const float bottom = Lerp(Lattice(left, iy + 1, octave), Lattice(right, iy + 1, octave), tx);
    return Lerp(top, bottom, ty);
}

float SeamlessNoise::At(Vec2 p, float cell) const {
    return At(p, cell, 0);
}

float SeamlessNoise::Fractal(Vec2 p, float cell, int octaves) const {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        sum += weight * At(p, cell, static_cast<uint32_t>(o));
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    return sum / total;
}

Painter::Painter(PixelImage& image, bool wrapX) : image_(image), wrapX_(wrapX) {}

namespace {

// A pixel is passed over only where the shape's slope says it is surely
// beyond the coverage's thresholds: by a twentieth of a pixel more, with
// the slope taken a hundredth steeper, than rounding could ever make up.
constexpr float kSurelyBeyondEdge = 0.05f;
constexpr float kSteeper = 1.01f;

}  // namespace

template <typename Weight>
void Painter::Cover(const Shape& shape, const Box& bounds, const Coverage<Weight>& coverage,
                    const Paint& paint) {
    const int width = image_.width, height = image_.height;
    if (width <= 0 || height <= 0 || image_.rgba.size() < static_cast<size_t>(width) * height * 4)
        return;
    // A shape as wide as the picture already repeats by itself (it is drawn
    // with seamless noise or spans everything); copying it round would
    // paint its edges twice.
    const bool spansWidth = bounds.x1 - bounds.x0 >= static_cast<float>(width);
    const int copies = wrapX_ && !spansWidth ? 1 : 0;
    // A draft works out only the top left pixel of each block.
    const int step = std::max(image_.draftStep, 1);
    // How much the distance can change from one pixel worked out to the
    // next.
    const float change = shape.Slope() * kSteeper * static_cast<float>(step);
    for (int k = -copies; k <= copies; ++k) {
        const float shift = static_cast<float>(k * width);
        // One pixel of margin for the edge ramp.
        const Box area =
            Intersection(bounds.Moved({-shift, 0}).Grown(1),
                         Box{0, 0, static_cast<float>(width), static_cast<float>(height)});
        const auto firstOfBlock = [step](int at) { return (at + step - 1) / step * step; };
        const int x0 = firstOfBlock(static_cast<int>(std::floor(area.x0))),
                  x1 = static_cast<int>(std::ceil(area.x1));
        const int y0 = firstOfBlock(static_cast<int>(std::floor(area.y0))),
                  y1 = static_cast<int>(std::ceil(area.y1));
        for (int y = y0; y < y1; y += step) {
            // Pixels up to here along the row are surely wholly inside.
            int wholeUntil = x0 - step;
            for (int x = x0; x < x1; x += step) {
                const Vec2 p{x + 0.5f + shift, y + 0.5f};
                if (x <= wholeUntil) {
                    BlendOver(image_.At(x, y), paint(p), 1.0f);
                    continue;
                }
                const float d = shape.DistanceAt(p);
                const float weight = coverage.weight(d);
                // How far along the row the next pixels surely stay beyond
                // a threshold.
                const int here = x;
                const auto staying = [&](float beyond) {
                    const float pixels = std::floor((beyond - kSurelyBeyondEdge) / change);
                    return static_cast<int>(std::clamp(pixels, 0.0f, static_cast<float>(x1 - x))) *
                           step;
                };
                if (change > 0 && d > coverage.noneFrom)
                    x += staying(d - coverage.noneFrom);
                else if (change > 0 && d < coverage.wholeTo)
                    wholeUntil = x + staying(coverage.wholeTo - d);
                if (weight <= 0)
                    continue;
                BlendOver(image_.At(here, y), paint(p), std::min(weight, 1.0f));
            }
        }
    }
}

void Painter::Fill(const Shape& shape, const Paint& paint) {
    const auto weight = [](float d) { return 0.5f - d; };
    Cover(shape, shape.Bounds(), Coverage<decltype(weight)>{weight, 0.5f, -0.5f}, paint);
}

void Painter::Fill(const Shape& shape, Color color) {
    Fill(shape, Solid(color));
}

void Painter::FillOutlined(const Shape& shape, const Paint& paint, Color outline, float width) {
    Fill(shape.Grown(width), outline);
    Fill(shape, paint);
}

void Painter::FillSoft(const Shape& shape, float softness, const Paint& paint) {
    const float half = std::max(softness, 0.5f);
    const auto weight = [half](float d) { return 0.5f - d / (2 * half); };
    Cover(shape, shape.Bounds().Grown(half), Coverage<decltype(weight)>{weight, half, -half},
          paint);
}

void Painter::Glow(const Shape& shape, float radius, Color color) {
    radius = std::max(radius, 1.0f);
    const auto weight = [radius](float d) {
        const float fade = 1 - Clamp01(d / radius);
        return fade * fade;
    };
    Cover(shape, shape.Bounds().Grown(radius), Coverage<decltype(weight)>{weight, radius, 0.0f},
          Solid(color));
}

}  // namespace korvana::draw
