// The orthographic camera: the world shown is 2 x orthographicSize tall and as wide as the
// screen's aspect allows, centred on the camera object's position (plus any view offset).
#pragma once

#include "platform/Fields.hpp"

namespace korvana {

class Camera final : public ComponentOf<Camera> {
  public:
    static constexpr const char* kTypeName = "Camera";

    float orthographicSize = 5;
    Color background{0.02f, 0.1f, 0.18f, 1};
    // A nudge of the view alone (a shake): what is drawn moves, the camera object and
    // everything placed in the world stay where they are. The view closes in by as much as
    // it is nudged, so the screen's edges never show past the scenery.
    Vec2 viewOffset{0, 0};

    float Aspect() const;
    // World rectangle currently in view: centre and half extents.
    Vec2 Centre() const;
    Vec2 HalfExtents() const;
    // Screen pixels (origin top left) to world, and back.
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    Vec2 WorldToScreen(Vec2 world) const;

    void DeclareFields(FieldVisitor& f) override {
        f("orthographicSize", orthographicSize);
        f("background", background);
    }
    void Awake() override;
};

}  // namespace korvana
