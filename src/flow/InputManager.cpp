/*
 * Forwards pointer down and up to the submarine as true and false, dropping both when no submarine
 * is linked.
 */
#include "flow/InputManager.hpp"

#include "submarine/PlayerManager.hpp"

namespace korvana {

void InputManager::OnPointerDown() {
    if (playerManager)
        playerManager->UpdateInput(true);
}

void InputManager::OnPointerUp() {
    if (playerManager)
        playerManager->UpdateInput(false);
}

void InputManager::DeclareFields(FieldVisitor& f) {
    f.Ref("playerManager", playerManager);
}

}  // namespace korvana
