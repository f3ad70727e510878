#include "world/TorpedoLayer.hpp"

#include "flow/Progress.hpp"
#include "world/ElementParts.hpp"
#include "world/Pool.hpp"

namespace korvana {

void TorpedoLayer::Awake() {
    ReportNotPositive(*this, {{"indicatorTime", indicatorTime}});
    canSpawn = true;
    CollectChildren(indicatorContainer, inactiveIndicators, activeIndicators);
    MovingLayer::Awake();
}

// A wave: one marker per torpedo, each at its own random height, in pool order. A wave that
// finds the marker pool empty brings fewer torpedoes.
void TorpedoLayer::SpawnElement(bool /*inMiddle*/) {
    if (!canSpawn)
        return;
    Random& random = scene().GetRandom();
    const int count = random.Range(minTorpedoes, maxTorpedoes + 1);
    for (int i = 0; i < count && !inactiveIndicators.empty(); ++i) {
        GameObject* marker = inactiveIndicators.front();
        MoveElement(inactiveIndicators, activeIndicators, marker);
        const float yPos = random.Range(minPosY, maxPosY);
        Vec3 p = marker->transform().Position();
        marker->transform().SetPosition({p.x, yPos, 0});
        // Activated after the positioning: the marker bobs about the height it is shown at.
        marker->SetActive(true);
        scene().Routines().Start(this, ShowIndicator(marker, yPos));
    }
}

// Counts unpaused time, not scaled by the world's speed; the marker keeps bobbing meanwhile.
Routine TorpedoLayer::ShowIndicator(GameObject* indicator, float yPos) {
    Progress progress(indicatorTime);
    while (!progress.Done()) {
        if (!paused)
            progress.Advance(scene().Time().deltaTime);
        co_await NextFrame{};
    }
    indicator->SetActive(false);
    MoveElement(activeIndicators, inactiveIndicators, indicator);
    SpawnTorpedo(yPos);
}

// Torpedoes leave in pool order. A launch does not look at canSpawn: a marker on show always
// brings its torpedo. With every torpedo out, this one launch is skipped.
void TorpedoLayer::SpawnTorpedo(float yPos) {
    if (inactive.empty())
        return;
    GameObject* torpedo = inactive.front();
    torpedo->transform().SetPosition({startAt, yPos, 0});
    // A torpedo hit in an earlier pass comes back whole, with its flame.
    SetRendererAndCollider(*torpedo, true);
    SetChildActive(*torpedo, "TorpedoFire", true);
    MoveElement(inactive, activeElements, torpedo);
    torpedo->SetActive(true);
}

// Abandoned countdowns never launch their torpedoes.
void TorpedoLayer::Reset() {
    scene().Routines().StopAll(this);
    while (!activeIndicators.empty()) {
        GameObject* marker = activeIndicators.front();
        marker->SetActive(false);
        MoveElement(activeIndicators, inactiveIndicators, marker);
    }
    MovingLayer::Reset();
}

void TorpedoLayer::DeclareFields(FieldVisitor& f) {
    MovingLayer::DeclareFields(f);
    f.Ref("indicatorContainer", indicatorContainer);
    f("minPosY", minPosY);
    f("maxPosY", maxPosY);
    f("indicatorTime", indicatorTime);
    f("minTorpedoes", minTorpedoes);
    f("maxTorpedoes", maxTorpedoes);
    f.State("activeIndicators", activeIndicators);
    f.State("inactiveIndicators", inactiveIndicators);
    f.State("canSpawn", canSpawn);
}

}  // namespace korvana
