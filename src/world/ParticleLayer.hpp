// The run's short effects: a coin effect where a coin was taken, an explosion where an
// obstacle was hit. A pool of effect objects found by name ("CoinParticle",
// "ExplosionParticle"), grown by copying a template when every effect of a kind is playing.
// Each effect drifts left with the world and is taken back after two seconds of unpaused time.
#pragma once

#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

class ParticleLayer : public ComponentOf<ParticleLayer> {
  public:
    static constexpr const char* kTypeName = "ParticleLayer";

    GameObject* container = nullptr;
    GameObject* coinPrefab = nullptr;
    GameObject* explosionPrefab = nullptr;
    float startingSpeed = 1;
    std::vector<GameObject*> activeElements;
    std::vector<GameObject*> inactive;
    float speedMultiplier = 1;
    bool paused = true;

    void AddCoinParticle(Vec2 position);
    void AddExplosion(Vec2 position);
    void StartGenerating() { paused = false; }
    void Reset();
    void SetPauseState(bool state) { paused = state; }
    void UpdateSpeedMultiplier(float n) { speedMultiplier = n; }

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    void AddOfKind(const char* name, GameObject* prefab, Vec2 position);
    void AddElement(GameObject* item, Vec2 pos);
    void RemoveElement(GameObject* item);
    GameObject* SpawnNewParticle(GameObject* prefab);
    Routine PlayParticle(GameObject* particle, float time);
};

}  // namespace korvana
