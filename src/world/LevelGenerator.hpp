// The world's conductor: owns the speed factor and the run's distance, and drives every
// layer (start, pause, stop, continue, reset, and a new speed factor every frame). It also
// slides the hangar out of the picture when a run begins.
#pragma once

#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class MissionManager;
class MovingLayer;
class ParticleLayer;
class PowerupLayer;
class ScrollingLayer;
class TorpedoLayer;

class LevelGenerator : public ComponentOf<LevelGenerator> {
  public:
    static constexpr const char* kTypeName = "LevelGenerator";

    GUIManager* guiManager = nullptr;
    MissionManager* missionManager = nullptr;
    std::vector<MovingLayer*> movingLayers;
    std::vector<ScrollingLayer*> scrollingLayers;
    TorpedoLayer* torpedoLayer = nullptr;
    PowerupLayer* powerupLayer = nullptr;
    ParticleLayer* particleLayer = nullptr;
    GameObject* hangar = nullptr;
    GameObject* playTriggerer = nullptr;
    float speedIncreaseRate = 0.01f;  // speed factor gained per second of play
    float distance = 0;
    float hangarStartPosX = 0;
    float speedMultiplier = 1;
    float lastSpeedMultiplier = 1;
    bool paused = true;
    bool canModifySpeed = false;

    void StartToGenerate();
    void SetPauseState(bool state);
    void StopGeneration(float time);
    void ContinueGeneration();
    void Reset();
    void StartExtraSpeed(float newSpeed);
    void EndExtraSpeed();
    int CurrentDistance() const { return static_cast<int>(distance); }
    void AddCoinParticle(Vec2 contactPoint);
    void AddExplosionParticle(Vec2 contactPoint);

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    // The torpedo and pickup layers, torpedoes first: they stop spawning after a crash and
    // hear of the speed factor only while it grows. Calls `f` on each one that is set.
    template <class F>
    void EachSpawner(F f);
    Routine MoveHangar(float posX, float time);
    Routine ChangeScrollingMultiplier(float newValue, float time);
};

}  // namespace korvana
