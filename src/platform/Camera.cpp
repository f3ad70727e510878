/*
 * Converts between screen pixels and world units. Both directions use the same centre and half
 * extents, which makes them inverses. The first camera to wake becomes the scene's main one.
 */
#include "platform/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Scene.hpp"

namespace korvana {

void Camera::Awake() {
    if (!scene().mainCamera)
        scene().mainCamera = this;
}

float Camera::Aspect() const {
    return scene().screen.Aspect();
}

Vec2 Camera::HalfExtents() const {
    // An offset of (0.5, 0.2) at size 5 gives zoom 0.9 and a half height of 4.5. An offset as
    // large as the size leaves zoom at 1, since WorldToScreen divides by these extents.
    const float closer = std::max(std::fabs(viewOffset.x), std::fabs(viewOffset.y));
    const float zoom =
        orthographicSize > closer ? (orthographicSize - closer) / orthographicSize : 1;
    return {orthographicSize * Aspect() * zoom, orthographicSize * zoom};
}

Vec2 Camera::Centre() const {
    Vec3 p = gameObject().transform().Position();
    return {p.x + viewOffset.x, p.y + viewOffset.y};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    const ScreenInfo& screen = scene().screen;
    Vec2 half = HalfExtents();
    Vec2 c = Centre();
    return {c.x + (s.x / screen.width * 2 - 1) * half.x,
            c.y + (1 - s.y / screen.height * 2) * half.y};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    const ScreenInfo& screen = scene().screen;
    Vec2 half = HalfExtents();
    Vec2 c = Centre();
    return {((w.x - c.x) / half.x + 1) * 0.5f * screen.width,
            (1 - (w.y - c.y) / half.y) * 0.5f * screen.height};
}

}  // namespace korvana
