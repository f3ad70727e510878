// An element that bobs while it is shown: powerup pickups and torpedo markers. It swings
// between its base height (taken each time it is activated, after its layer placed it) and
// Height() above it, on the game's global clock, so that everything bobbing at one rate is in
// step. Each kind names its rate and height fields its own way in the scene.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class BobbingElement : public ComponentKind<BobbingElement> {
  public:
    static constexpr const char* kTypeName = "BobbingElement";
    float offset = 0;       // the current height above originalPos
    float originalPos = 0;  // the base height (world y)
    Vec3 nextPos{0, 0, 0};  // the position last written
    bool paused = false;

    void SetPauseState(bool newState) { paused = newState; }
    void OnEnable() override;
    void Update() override;

  protected:
    // Radians per second, and world units.
    virtual float AngularSpeed() const = 0;
    virtual float Height() const = 0;
    void DeclareBobState(FieldVisitor& f);
};

}  // namespace korvana
