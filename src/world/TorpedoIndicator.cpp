/*
 * Declares the marker's two swing settings, then the shared bob state.
 */
#include "world/TorpedoIndicator.hpp"

namespace korvana {

void TorpedoIndicator::DeclareFields(FieldVisitor& f) {
    f("speed", speed);
    f("distance", distance);
    DeclareBobState(f);
}

}  // namespace korvana
