// Brings the powerup pickups at a random height between its depth bounds; spawning can be
// switched off (after a crash) without stopping its clock.
#pragma once

#include "world/MovingLayer.hpp"

namespace korvana {

class PowerupLayer : public ComponentOf<PowerupLayer, MovingLayer> {
  public:
    static constexpr const char* kTypeName = "PowerupLayer";

    // Heights in world units between which pickups come: minDepth is the top, maxDepth the
    // bottom, as for the submarine's band.
    float minDepth = 3;
    float maxDepth = -3;
    bool canSpawn = true;

    void EnableSpawning(bool newState) { canSpawn = newState; }
    void SpawnElement(bool inMiddle) override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
