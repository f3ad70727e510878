/*
 * Declares the bob's speed and distance, then the inherited bob state.
 */
#include "powerups/Powerup.hpp"

namespace korvana {

void Powerup::DeclareFields(FieldVisitor& f) {
    f("verticalSpeed", verticalSpeed);
    f("verticalDistance", verticalDistance);
    DeclareBobState(f);
}

}  // namespace korvana
