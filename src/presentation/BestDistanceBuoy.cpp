/*
 * Places a marker where the best run ended, by turning the metres still missing from the current
 * distance into world units ahead of the submarine. The marker is switched on only while it is in
 * play and near enough to be seen.
 */
#include "presentation/BestDistanceBuoy.hpp"

#include <cmath>
#include <string>

#include "flow/GameContext.hpp"
#include "interface/GUIManager.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana {

void BestDistanceBuoy::DeclareFields(FieldVisitor& f) {
    f.Ref("levelGenerator", levelGenerator);
    f.Ref("guiManager", guiManager);
    f.Ref("measuredFrom", measuredFrom);
    f.Ref("marker", marker);
    f.Ref("label", label);
    f("unitsPerMetre", unitsPerMetre);
    f("visibleReach", visibleReach);
}

void BestDistanceBuoy::Update() {
    if (!levelGenerator || !guiManager || !measuredFrom || !marker)
        return;
    const int best = Profile(scene()).bestDistance;
    // With the submarine at x 0, a best of 100 and 90 run, this gives (100 - 90) * 0.5 = 5.
    const float x = measuredFrom->transform().Position().x +
                    (static_cast<float>(best) - levelGenerator->distance) * unitsPerMetre;
    const bool show = guiManager->InPlayMode() && best > 0 && std::fabs(x) < visibleReach;
    if (marker->ActiveSelf() != show)
        marker->SetActive(show);
    if (!show)
        return;
    Transform& t = marker->transform();
    Vec3 p = t.Position();
    p.x = x;
    t.SetPosition(p);
    if (label && best != labelled_) {
        labelled_ = best;
        label->text = "Best " + std::to_string(best) + " M";
    }
}

}  // namespace korvana
