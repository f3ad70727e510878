#include "world/TorpedoIndicator.hpp"

#include "world/Bobbing.hpp"

namespace korvana {

void TorpedoIndicator::OnEnable() {
    paused = false;
    originalPos = gameObject().transform().Position().y;
}

// The swing runs on the global clock, so every marker on show is at the same phase.
void TorpedoIndicator::Update() {
    if (paused)
        return;
    offset = Bob(gameObject(), speed, distance, originalPos, nextPos);
}

void TorpedoIndicator::DeclareFields(FieldVisitor& f) {
    f("speed", speed);
    f("distance", distance);
    f.State("offset", offset);
    f.State("originalPos", originalPos);
    f.State("nextPos", nextPos);
    f.State("paused", paused);
}

}  // namespace korvana
