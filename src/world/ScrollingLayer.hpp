// A background that seems to pass by: it slides the texture of one renderer sideways at the
// world's speed, wrapping the offset to keep it small over a long run.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class ScrollingLayer : public ComponentOf<ScrollingLayer> {
  public:
    static constexpr const char* kTypeName = "ScrollingLayer";

    SpriteRenderer* mainRenderer = nullptr;
    float startingSpeed = 0.05f;
    float speedMultiplier = 1;
    bool paused = true;
    Vec2 offset{0, 0};

    void UpdateSpeedMultiplier(float n) { speedMultiplier = n; }
    void SetPauseState(bool state) { paused = state; }
    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
