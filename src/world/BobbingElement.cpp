/*
 * Computes each height afresh from the base and the clock, so no error builds up from frame to
 * frame.
 */
#include "world/BobbingElement.hpp"

#include "platform/Trigonometry.hpp"

namespace korvana {

void BobbingElement::OnEnable() {
    paused = false;
    // Update() overwrites y from this base, so a later move in height is lost.
    originalPos = gameObject().transform().Position().y;
}

void BobbingElement::Update() {
    if (paused)
        return;
    const double t = scene().Time().time;
    // Sine plus one spans 0 to 2; at Height() 2, sine 0 gives offset 1.
    offset = (static_cast<float>(Sin(t * AngularSpeed())) + 1) * Height() * 0.5f;
    Transform& transform = gameObject().transform();
    const Vec3 p = transform.Position();
    nextPos = {p.x, originalPos + offset, p.z};
    transform.SetPosition(nextPos);
}

void BobbingElement::DeclareBobState(FieldVisitor& f) {
    f.State("offset", offset);
    f.State("originalPos", originalPos);
    f.State("nextPos", nextPos);
    f.State("paused", paused);
}

}  // namespace korvana
