// The bob of pickups and torpedo markers: a swing between a base height and `height` above
// it, on the game's global clock, so that everything bobbing at one rate is in step.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Trigonometry.hpp"

namespace korvana {

// Puts `element` at its bobbing height for the current time; returns the height above the
// base and leaves the position written in `written`.
inline float Bob(GameObject& element, float angularSpeed, float height, float base, Vec3& written) {
    const double t = element.GetScene().Time().time;
    const float offset = (static_cast<float>(Sin(t * angularSpeed)) + 1) * height * 0.5f;
    Transform& transform = element.transform();
    const Vec3 p = transform.Position();
    written = {p.x, base + offset, p.z};
    transform.SetPosition(written);
    return offset;
}

}  // namespace korvana
