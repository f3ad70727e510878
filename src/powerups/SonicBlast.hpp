// The sonic blast: sweeps once along a fixed path across the world, destroys every obstacle
// it touches, and at the end clears the rest of the group the last (non-torpedo) obstacle
// belonged to. It plays no sound and reports nothing for what it destroys.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class LevelGenerator;

class SonicBlast : public ComponentOf<SonicBlast> {
  public:
    static constexpr const char* kTypeName = "SonicBlast";

    LevelGenerator* levelGenerator = nullptr;
    GUIManager* guiManager = nullptr;
    Vec2 startPosition{-4, 0};
    Vec2 endPosition{14, 0};
    float time = 1;
    GameObject* lastObstacle = nullptr;
    bool paused = false;

    void Activate();
    void SetPauseState(bool state) { paused = state; }
    void Reset();

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    Routine Move();
    void Disable();
};

}  // namespace korvana
