// Torpedoes, the one danger that is announced: each wave shows warning markers at random
// heights; when a marker's countdown ends it is hidden and a torpedo is launched from
// `startAt` at the marker's height, then moves like any element of a moving layer.
#pragma once

#include <vector>

#include "world/MovingLayer.hpp"

namespace korvana {

class TorpedoLayer : public ComponentOf<TorpedoLayer, MovingLayer> {
  public:
    static constexpr const char* kTypeName = "TorpedoLayer";

    GameObject* indicatorContainer = nullptr;
    float minPosY = -3;
    float maxPosY = 3;
    float indicatorTime = 1.5f;
    int minTorpedoes = 1;
    int maxTorpedoes = 1;
    std::vector<GameObject*> activeIndicators;
    std::vector<GameObject*> inactiveIndicators;
    bool canSpawn = true;

    void EnableSpawning(bool newState) { canSpawn = newState; }
    void Awake() override;
    void SpawnElement(bool inMiddle) override;
    void Reset() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    Routine ShowIndicator(GameObject* indicator, float yPos);
    void SpawnTorpedo(float yPos);
};

}  // namespace korvana
