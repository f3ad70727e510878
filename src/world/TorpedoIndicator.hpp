// A warning marker: bobs between its base height and `distance` above it, on the global
// clock, so that every marker on show swings in phase.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class TorpedoIndicator : public ComponentOf<TorpedoIndicator> {
  public:
    static constexpr const char* kTypeName = "TorpedoIndicator";

    float speed = 5;
    float distance = 1;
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
