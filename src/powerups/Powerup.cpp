#include "powerups/Powerup.hpp"

#include "world/Bobbing.hpp"

namespace korvana {

void Powerup::DeclareFields(FieldVisitor& f) {
    f("verticalSpeed", verticalSpeed);
    f("verticalDistance", verticalDistance);
    f.State("offset", offset);
    f.State("originalPos", originalPos);
    f.State("nextPos", nextPos);
    f.State("paused", paused);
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
    offset = Bob(gameObject(), verticalSpeed, verticalDistance, originalPos, nextPos);
}

}  // namespace korvana
