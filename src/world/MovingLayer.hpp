// The spawner of everything the submarine meets: a fixed pool of elements (the direct
// children of `container`, collected once) that come out one at a time on a clock scaled by
// the world's speed, move left at the world's speed, and go back to the pool once past
// `resetAt`, the oldest first and at most one per frame.
#pragma once

#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

class MovingLayer : public ComponentOf<MovingLayer> {
  public:
    static constexpr const char* kTypeName = "MovingLayer";

    GameObject* container = nullptr;
    float startingSpeed = 1;
    float startAt = 14;
    float spawningRate = 1;
    float resetAt = -14;
    float delayBeforeFirst = 1;
    bool childCheck = false;
    bool generateInMiddle = false;
    std::vector<GameObject*> activeElements;
    std::vector<GameObject*> inactive;
    float speedMultiplier = 1;
    bool paused = true;
    bool removeLast = false;

    void UpdateSpeedMultiplier(float n) { speedMultiplier = n; }
    virtual void StartGenerating();
    virtual void SpawnElement(bool inMiddle);
    virtual void SetPauseState(bool newState);
    virtual void Reset();

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  protected:
    // Picks a random element of the pool, uniformly; the caller moves it out. Null when the
    // pool is empty: the spawn is skipped rather than taking an element that is out.
    GameObject* TakeRandomFromPool();
    void RemoveElement(GameObject* item);
    void EnableChild(GameObject* element);
    Routine SpawnDelayedElement(float time);
    Routine Generator();
    // The base part of the creation-time set-up: paused, factor 1, the pool collected.
    void CollectPool();
};

}  // namespace korvana
