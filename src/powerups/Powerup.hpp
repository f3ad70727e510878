// A powerup pickup floating through the world: bobs between its entry height and
// `verticalDistance` above it, on the global clock, while its layer carries it left.
#pragma once

#include "world/BobbingElement.hpp"

namespace korvana {

class Powerup : public ComponentOf<Powerup, BobbingElement> {
  public:
    static constexpr const char* kTypeName = "Powerup";

    float verticalSpeed = 3;        // radians per second
    float verticalDistance = 0.5f;  // world units

    void DeclareFields(FieldVisitor& f) override;

  protected:
    float AngularSpeed() const override { return verticalSpeed; }
    float Height() const override { return verticalDistance; }
};

}  // namespace korvana
