// A powerup pickup floating through the world: bobs between its entry height and
// `verticalDistance` above it, on the global clock, while its layer carries it left.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class Powerup : public ComponentOf<Powerup> {
  public:
    static constexpr const char* kTypeName = "Powerup";

    float verticalSpeed = 3;
    float verticalDistance = 0.5f;
    float offset = 0;
    float originalPos = 0;
    Vec3 nextPos{0, 0, 0};
    bool paused = false;

    void SetPauseState(bool newState) { paused = newState; }
    void OnEnable() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
