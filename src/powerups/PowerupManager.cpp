#include "powerups/PowerupManager.hpp"

#include "flow/Progress.hpp"
#include "interface/GUIManager.hpp"
#include "powerups/SonicBlast.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana {

void PowerupManager::DeclareFields(FieldVisitor& f) {
    f.Ref("levelGenerator", levelGenerator);
    f.Ref("guiManager", guiManager);
    f.Ref("playerManager", playerManager);
    f.Ref("sonicBlast", sonicBlast);
    f("extraSpeedFactor", extraSpeedFactor);
    f("extraSpeedLength", extraSpeedLength);
    f.State("powerupUsed", powerupUsed);
    f.State("paused", paused);
}

void PowerupManager::Awake() {
    // A boost without a positive length ends in its first step with time in it.
    ReportNotPositive(*this, {{"extraSpeedLength", extraSpeedLength}});
    powerupUsed = false;
    paused = false;
}

void PowerupManager::SetPauseState(bool state) {
    paused = state;
    if (sonicBlast)
        sonicBlast->SetPauseState(state);
}

bool PowerupManager::CanUsePowerup() const {
    return playerManager && playerManager->CanUsePowerup();
}

// A boost or a blast still under way is left to finish: both restore what they changed.
void PowerupManager::Reset() {
    powerupUsed = false;
    paused = false;
}

void PowerupManager::ExtraSpeed() {
    powerupUsed = true;
    scene().Routines().Start(this, ExtraSpeedEffect(), "ExtraSpeedEffect");
}

void PowerupManager::Shield() {
    powerupUsed = true;
    if (playerManager)
        playerManager->RaiseShield();
}

void PowerupManager::SonicBlast() {
    powerupUsed = true;
    if (!sonicBlast)
        return;
    sonicBlast->gameObject().SetActive(true);
    sonicBlast->Activate();
}

// The revive clears the way ahead of the rising wreck with a blast of its own.
void PowerupManager::Revive() {
    SonicBlast();
}

// The world jumps to the boost speed and back to exactly the speed it had before; the boost
// lasts for unpaused play only.
Routine PowerupManager::ExtraSpeedEffect() {
    if (levelGenerator)
        levelGenerator->StartExtraSpeed(extraSpeedFactor);
    if (playerManager)
        playerManager->ActivateExtraSpeed();
    Progress progress(extraSpeedLength);
    while (!progress.Done()) {
        if (!paused)
            progress.Advance(scene().Time().deltaTime);
        co_await NextFrame{};
    }
    if (levelGenerator)
        levelGenerator->EndExtraSpeed();
    if (playerManager)
        playerManager->DisableExtraSpeed();
    if (guiManager)
        guiManager->ShowAvailablePowerups();
}

}  // namespace korvana
