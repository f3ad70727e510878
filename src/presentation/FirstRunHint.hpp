// Shows how to play to a newcomer: during a run, until the submarine's first move, for as
// long as no run has been finished yet (the best distance is still 0). Kept in no profile key
// of its own: the best distance says it all.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class PlayerManager;

class FirstRunHint : public ComponentOf<FirstRunHint> {
  public:
    static constexpr const char* kTypeName = "FirstRunHint";

    GameObject* hint = nullptr;
    PlayerManager* playerManager = nullptr;
    GUIManager* guiManager = nullptr;

    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace korvana
