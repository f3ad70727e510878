#include "world/TorpedoIndicator.hpp"

#include <cmath>

namespace korvana {

void TorpedoIndicator::OnEnable() {
    paused = false;
    originalPos = gameObject().transform().Position().y;
}

// The swing runs on the global clock, so every marker on show is at the same phase.
void TorpedoIndicator::Update() {
    if (paused)
        return;
    const double t = scene().Time().time;
    offset = (static_cast<float>(std::sin(t * speed)) + 1) * distance * 0.5f;
    Vec3 p = gameObject().transform().Position();
    nextPos = {p.x, originalPos + offset, p.z};
    gameObject().transform().SetPosition(nextPos);
}

void TorpedoIndicator::DeclareFields(FieldVisitor& f) {
    f("speed", speed);
    f("distance", distance);
    f("offset", offset);
    f("originalPos", originalPos);
    f("nextPos", nextPos);
    f("paused", paused);
}

}  // namespace korvana
