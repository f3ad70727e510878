#include "flow/InputManager.hpp"

#include "flow/SceneReferences.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

void InputManager::Awake() {
    ReportUnset(*this, {{"playerManager", playerManager}});
}

void InputManager::OnPointerDown() {
    if (playerManager)
        playerManager->UpdateInput(true);
}

void InputManager::OnPointerUp() {
    if (playerManager)
        playerManager->UpdateInput(false);
}

void InputManager::DeclareFields(FieldVisitor& f) {
    f("playerManager", playerManager);
}

}  // namespace korvana
