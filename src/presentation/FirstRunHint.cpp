#include "presentation/FirstRunHint.hpp"

#include "flow/GameContext.hpp"
#include "interface/GUIManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

void FirstRunHint::DeclareFields(FieldVisitor& f) {
    f.Ref("hint", hint);
    f.Ref("playerManager", playerManager);
    f.Ref("guiManager", guiManager);
}

void FirstRunHint::Update() {
    if (!hint || !playerManager || !guiManager)
        return;
    // Idle and enabled: the run has started and no pointer event has moved the submarine.
    bool waiting = playerManager->playerStatus == PlayerStatus::Idle &&
                   playerManager->playerState == PlayerState::Enabled;
    bool show = guiManager->InPlayMode() && Profile(scene()).bestDistance == 0 && waiting;
    if (hint->ActiveSelf() != show)
        hint->SetActive(show);
}

}  // namespace korvana
