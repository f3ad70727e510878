/*
 * Turns each collider's local shape into a world-space circle or polygon with a bounding box, and
 * tests pairs of these for overlap. Overlaps reads only the stored world shapes, so UpdateShape
 * must run after a transform changes and before the test. Colliders register with the scene in
 * Awake and leave it when destroyed.
 */
#include "platform/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Scene.hpp"

namespace korvana {

void Collider2D::DeclareCommon(FieldVisitor& f) {
    f("enabled", enabled);
    f("offset", offset);
    f("detector", detector);
}

void Collider2D::Awake() {
    scene().RegisterCollider(this);
    registered_ = true;
}

Collider2D::~Collider2D() {
    if (registered_)
        scene().UnregisterCollider(this);
}

namespace {

void FinishPolygon(WorldShape& out) {
    out.circle = false;
    // The box starts inside out so that the first point sets both corners. With no points it stays
    // that way, and Overlaps rejects the shape at its box test.
    out.min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    out.max = {-out.min.x, -out.min.y};
    for (Vec2 p : out.points) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
}

void TransformPoints(const Transform& t, Vec2 offset, const Vec2* local, size_t n,
                     WorldShape& out) {
    // The offset is added before the transform, so it turns and scales with the object.
    out.points.resize(n);
    for (size_t i = 0; i < n; ++i)
        out.points[i] = local[i] + offset;
    t.LocalToWorld(out.points);
    FinishPolygon(out);
}

}  // namespace

void BoxCollider2D::UpdateShape(WorldShape& out) const {
    Vec2 h{size.x * 0.5f, size.y * 0.5f};
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    TransformPoints(gameObject().transform(), offset, corners, 4, out);
}

void PolygonCollider2D::UpdateShape(WorldShape& out) const {
    TransformPoints(gameObject().transform(), offset, points.data(), points.size(), out);
}

void CircleCollider2D::UpdateShape(WorldShape& out) const {
    const Transform& t = gameObject().transform();
    Vec2 s = t.LossyScale();
    out.circle = true;
    out.centre = t.LocalToWorld(offset);
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, 1) becomes 1. The absolute values keep a mirrored object's radius positive.
    out.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    out.min = {out.centre.x - out.radius, out.centre.y - out.radius};
    out.max = {out.centre.x + out.radius, out.centre.y + out.radius};
}

namespace {

// Separating axis test over the edge normals of `a`.
bool SeparatedByEdgesOf(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 e = a[(i + 1) % a.size()] - a[i];
        // The axis is not normalised: both shapes are projected on the same one, so its length
        // does not change which interval comes first.
        Vec2 axis{-e.y, e.x};
        float minA = std::numeric_limits<float>::max(), maxA = -minA;
        float minB = minA, maxB = -minA;
        for (Vec2 p : a) {
            float d = Dot(p, axis);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (Vec2 p : b) {
            float d = Dot(p, axis);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // One gap is enough to prove the shapes apart. The comparison is strict, so intervals 0..1
        // and 1..2 count as touching.
        if (maxA < minB || maxB < minA)
            return true;
    }
    return false;
}

bool PointInConvex(const std::vector<Vec2>& poly, Vec2 p) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive |= cross > 0;
        negative |= cross < 0;
    }
    // The point is inside when it lies on the same side of every edge, whichever way the corners
    // wind. A zero cross product, on an edge's line, counts for neither side.
    return !(positive && negative);
}

float DistanceToSegmentSquared(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len = Dot(ab, ab);
    // Clamping keeps the closest point on the segment: for p (3, 4) and a segment from (0, 0) to
    // (2, 0), t falls from 1.5 to 1 and the result is 17. A zero-length segment is treated as the
    // point a.
    float t = len > 0 ? std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    Vec2 closest = a + ab * t;
    Vec2 d = p - closest;
    return Dot(d, d);
}

bool CircleTouchesPolygon(const WorldShape& c, const WorldShape& poly) {
    // A small circle wholly inside the polygon may reach no edge, so the centre is tested first.
    if (PointInConvex(poly.points, c.centre))
        return true;
    for (size_t i = 0; i < poly.points.size(); ++i) {
        if (DistanceToSegmentSquared(c.centre, poly.points[i],
                                     poly.points[(i + 1) % poly.points.size()]) <=
            c.radius * c.radius) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) {
        return false;
    }
    if (a.circle && b.circle) {
        Vec2 d = a.centre - b.centre;
        float r = a.radius + b.radius;
        return Dot(d, d) <= r * r;
    }
    if (a.circle)
        return CircleTouchesPolygon(a, b);
    if (b.circle)
        return CircleTouchesPolygon(b, a);
    if (a.points.size() < 3 || b.points.size() < 3)
        return true;  // bounding boxes met
    // Both sets of normals are needed, as the only separating axis may belong to either polygon.
    return !SeparatedByEdgesOf(a.points, b.points) && !SeparatedByEdgesOf(b.points, a.points);
}

}  // namespace korvana
