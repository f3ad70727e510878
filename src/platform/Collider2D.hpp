// 2D trigger colliders. There are no dynamics: the scene only reports when two colliders
// start to overlap. To keep that cheap, only colliders marked `detector` (the submarine's,
// the sonic blast's) are tested, against every other enabled collider of an active object.
// Polygons are treated as convex (the hull of their points).
#pragma once

#include <vector>

#include "platform/Fields.hpp"
#include "platform/GameObject.hpp"

namespace korvana {

// A shape in world space, ready for overlap tests.
struct WorldShape {
    bool circle = false;
    Vec2 centre{};
    float radius = 0;
    std::vector<Vec2> points;  // polygon corners, counter-clockwise or clockwise
    Vec2 min{}, max{};         // bounding box
};

class Collider2D : public ComponentKind<Collider2D> {
  public:
    static constexpr const char* kTypeName = "Collider2D";
    Vec2 offset{0, 0};
    bool detector = false;

    // Enabled, and on an object active in the hierarchy.
    bool Live() const { return enabled && gameObject().ActiveInHierarchy(); }
    // Recomputes the world shape from the transform; keeps its storage between frames.
    virtual void UpdateShape(WorldShape& out) const = 0;
    WorldShape& Shape() { return shape_; }

    void DeclareCommon(FieldVisitor& f);
    void Awake() override;
    ~Collider2D() override;

  private:
    WorldShape shape_;
    bool registered_ = false;
};

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    Vec2 size{1, 1};
    void DeclareFields(FieldVisitor& f) override {
        DeclareCommon(f);
        f("size", size);
    }
    void UpdateShape(WorldShape& out) const override;
};

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    float radius = 0.5f;
    void DeclareFields(FieldVisitor& f) override {
        DeclareCommon(f);
        f("radius", radius);
    }
    void UpdateShape(WorldShape& out) const override;
};

class PolygonCollider2D final : public ComponentOf<PolygonCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "PolygonCollider2D";
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void DeclareFields(FieldVisitor& f) override {
        DeclareCommon(f);
        f("points", points);
    }
    void UpdateShape(WorldShape& out) const override;
};

bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace korvana
