// A warning marker: bobs between its base height and `distance` above it, on the global
// clock, so that every marker on show swings in phase.
#pragma once

#include "world/BobbingElement.hpp"

namespace korvana {

class TorpedoIndicator : public ComponentOf<TorpedoIndicator, BobbingElement> {
  public:
    static constexpr const char* kTypeName = "TorpedoIndicator";

    float speed = 5;     // radians per second
    float distance = 1;  // world units

    void DeclareFields(FieldVisitor& f) override;

  protected:
    float AngularSpeed() const override { return speed; }
    float Height() const override { return distance; }
};

}  // namespace korvana
