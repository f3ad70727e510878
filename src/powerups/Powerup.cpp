#include "powerups/Powerup.hpp"

#include <cmath>

namespace korvana {

void Powerup::DeclareFields(FieldVisitor& f) {
    f("verticalSpeed", verticalSpeed);
    f("verticalDistance", verticalDistance);
    f("offset", offset);
    f("originalPos", originalPos);
    f("nextPos", nextPos);
    f("paused", paused);
}

// The layer places a pickup before activating it, so the bob starts from its new height.
void Powerup::OnEnable() {
    originalPos = gameObject().transform().Position().y;
    paused = false;
}

// The phase comes from the game clock: all pickups bob in step, above their entry height.
void Powerup::Update() {
    if (paused)
        return;
    const float t = static_cast<float>(scene().Time().time);
    offset = (std::sin(t * verticalSpeed) + 1) * verticalDistance * 0.5f;
    Transform& transform = gameObject().transform();
    const Vec3 p = transform.Position();
    nextPos = {p.x, originalPos + offset, p.z};
    transform.SetPosition(nextPos);
}

}  // namespace korvana
