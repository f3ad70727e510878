// The post that marks the player's best distance in the world. It stands where the best run
// ended and comes by with the obstacles, so a run sees the record coming and passes it. It
// shows only during a run, once there is a best; nothing meets it (no tag, no collider).
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class LevelGenerator;

class BestDistanceBuoy : public ComponentOf<BestDistanceBuoy> {
  public:
    static constexpr const char* kTypeName = "BestDistanceBuoy";

    LevelGenerator* levelGenerator = nullptr;
    GUIManager* guiManager = nullptr;
    GameObject* measuredFrom = nullptr;  // where the distance is: the submarine
    GameObject* marker = nullptr;        // the post, shown and moved
    WorldText* label = nullptr;
    // How far the obstacles move while the distance grows one metre.
    float unitsPerMetre = 0.5f;
    // Beyond this far either side of the middle the post is out of every screen's view.
    float visibleReach = 16;

    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    int labelled_ = -1;
};

}  // namespace korvana
