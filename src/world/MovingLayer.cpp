#include "world/MovingLayer.hpp"

#include "flow/Progress.hpp"
#include "world/ElementParts.hpp"
#include "world/Pool.hpp"

namespace korvana {
namespace {

// Elements keep their height: parked ones wait at the entry x at the height they will enter
// at, and the middle element stands at x = 0.
void PlaceAtX(GameObject& element, float x) {
    Vec3 p = element.transform().Position();
    element.transform().SetPosition({x, p.y, 0});
}

}  // namespace

void MovingLayer::Awake() {
    CollectPool();
    // Through the overridable spawn, so that a subclass's own spawn runs.
    if (generateInMiddle)
        SpawnElement(true);
}

void MovingLayer::CollectPool() {
    ReportNotPositive(*this,
                      {{"spawningRate", spawningRate}, {"delayBeforeFirst", delayBeforeFirst}});
    paused = true;
    speedMultiplier = 1;
    CollectChildren(container, inactive, activeElements);
}

void MovingLayer::Update() {
    if (paused)
        return;
    const float step = startingSpeed * speedMultiplier * scene().Time().deltaTime;
    if (DriftLeft(activeElements, step, resetAt))
        removeLast = true;
    // Whichever element crossed, the oldest goes back, and only one per frame.
    if (removeLast) {
        removeLast = false;
        RemoveElement(activeElements.front());
    }
}

void MovingLayer::StartGenerating() {
    paused = false;
    scene().Routines().Start(this, SpawnDelayedElement(delayBeforeFirst));
}

void MovingLayer::SetPauseState(bool newState) {
    paused = newState;
}

GameObject* MovingLayer::TakeRandomFromPool() {
    if (inactive.empty())
        return nullptr;
    return inactive[scene().GetRandom().Range(0, static_cast<int>(inactive.size()))];
}

void MovingLayer::SpawnElement(bool inMiddle) {
    GameObject* item = TakeRandomFromPool();
    if (!item)
        return;
    // Otherwise it enters where it was parked.
    if (inMiddle)
        PlaceAtX(*item, 0);
    item->SetActive(true);
    MoveElement(inactive, activeElements, item);
}

void MovingLayer::RemoveElement(GameObject* item) {
    if (childCheck)
        EnableChild(item);
    MoveElement(activeElements, inactive, item);
    item->SetActive(false);
    PlaceAtX(*item, startAt);
}

// What the submarine consumed of an element comes back when the element is reused.
void MovingLayer::EnableChild(GameObject* element) {
    for (GameObject* child : element->Children())
        SetRendererAndCollider(*child, true);
}

void MovingLayer::Reset() {
    paused = true;
    scene().Routines().StopAll(this);
    while (!activeElements.empty())
        RemoveElement(activeElements.front());
    if (generateInMiddle)
        SpawnElement(true);
}

// Counts unpaused time only, whatever the speed multiplier.
Routine MovingLayer::SpawnDelayedElement(float time) {
    Progress progress(time);
    while (!progress.Done()) {
        if (!paused)
            progress.Advance(scene().Time().deltaTime);
        co_await NextFrame{};
    }
    scene().Routines().Start(this, Generator(), "Generator");
}

// Spawns, then counts one period scaled by the multiplier read anew each frame; the next
// link of the chain spawns in the frame in which this one finishes. Element speed and spawn
// frequency share the multiplier, so consecutive elements keep the same spacing.
Routine MovingLayer::Generator() {
    SpawnElement(false);
    Progress progress(spawningRate);
    while (!progress.Done()) {
        if (!paused)
            progress.Advance(scene().Time().deltaTime, speedMultiplier);
        co_await NextFrame{};
    }
    scene().Routines().Start(this, Generator(), "Generator");
}

void MovingLayer::DeclareFields(FieldVisitor& f) {
    f.Ref("container", container);
    f("startingSpeed", startingSpeed);
    f("startAt", startAt);
    f("spawningRate", spawningRate);
    f("resetAt", resetAt);
    f("delayBeforeFirst", delayBeforeFirst);
    f("childCheck", childCheck);
    f("generateInMiddle", generateInMiddle);
    f.State("activeElements", activeElements);
    f.State("inactive", inactive);
    f.State("speedMultiplier", speedMultiplier);
    f.State("paused", paused);
    f.State("removeLast", removeLast);
}

}  // namespace korvana
