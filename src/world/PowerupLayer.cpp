#include "world/PowerupLayer.hpp"

#include "world/ElementParts.hpp"
#include "world/Pool.hpp"

namespace korvana {

// While spawning is off the clock keeps running; spawns that fall due are dropped.
void PowerupLayer::SpawnElement(bool /*inMiddle*/) {
    if (!canSpawn)
        return;
    GameObject* item = TakeRandomFromPool();
    if (!item)
        return;
    const float y = scene().GetRandom().Range(maxDepth, minDepth);
    item->transform().SetPosition({startAt, y, 0});
    // A pickup taken in an earlier pass comes back whole.
    SetRendererAndCollider(*item, true);
    SetChildActive(*item, "Trail", true);
    // Activated after the positioning: the pickup bobs about the height it is activated at.
    item->SetActive(true);
    MoveElement(inactive, activeElements, item);
}

void PowerupLayer::DeclareFields(FieldVisitor& f) {
    MovingLayer::DeclareFields(f);
    f("minDepth", minDepth);
    f("maxDepth", maxDepth);
    f.State("canSpawn", canSpawn);
}

}  // namespace korvana
