#include "flow/LevelManager.hpp"

#include "flow/FunctionLibrary.hpp"
#include "flow/GameContext.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionManager.hpp"
#include "platform/Saturating.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"
#include "world/ParticleLayer.hpp"

namespace korvana {

// The game's start-up. SetupOrder() puts this Awake before every other script's, so the
// profile and the missions are loaded before the sound controller, the submarine and the
// interface read them in theirs.
void LevelManager::Awake() {
    scene().application.targetFrameRate = 60;
    collectedCoins = 0;
    SaveManager& profile = Profile(scene());
    profile.LoadData();
    profile.LoadMissionData();
    if (missionManager)
        missionManager->LoadData();
}

void LevelManager::StartLevel() {
    collectedCoins = 0;
    if (playerManager)
        playerManager->EnableSubmarine();
    if (levelGenerator)
        levelGenerator->StartToGenerate();
    // Completed missions leave their slots; the others are seeded with their stored progress.
    if (missionManager) {
        missionManager->RunStarted();
        missionManager->LoadData();
    }
}

void LevelManager::PauseLevel() {
    SetLevelPaused(true);
}

void LevelManager::ResumeLevel() {
    SetLevelPaused(false);
}

void LevelManager::SetLevelPaused(bool state) {
    if (playerManager)
        playerManager->SetPauseState(state);
    if (levelGenerator)
        levelGenerator->SetPauseState(state);
    if (powerupManager)
        powerupManager->SetPauseState(state);
}

void LevelManager::Restart() {
    if (levelGenerator)
        levelGenerator->Reset();
    if (playerManager)
        playerManager->Reset();
    if (missionManager)
        missionManager->SaveData();
    StartLevel();
}

// Stores nothing of the run: from the pause menu the run is forfeit, and from the finish
// menu LevelEnded() has stored it already.
void LevelManager::QuitToMain() {
    if (playerManager)
        playerManager->Reset();
    if (levelGenerator)
        levelGenerator->Reset();
    if (missionManager)
        missionManager->SaveData();
}

void LevelManager::StopLevel() {
    scene().GetLog().Write("Crashed");
    SaveScreenshot();
    if (levelGenerator)
        levelGenerator->StopGeneration(2);
    // The crash screen gets the distance at which the wreck settled, although the world
    // slows for two more seconds.
    if (GUIManager* gui = guiManager) {
        const int distance = levelGenerator ? levelGenerator->CurrentDistance() : 0;
        scene().Routines().Start(
            this, FunctionLibrary::CallWithDelay([gui](int d) { gui->ShowCrashScreen(d); },
                                                 distance, 2.5f));
    }
}

void LevelManager::ReviveUsed() {
    if (playerManager)
        playerManager->Revive();
    if (LevelGenerator* world = levelGenerator) {
        scene().Routines().Start(
            this, FunctionLibrary::CallWithDelay([world] { world->ContinueGeneration(); }, 0.75f));
    }
}

void LevelManager::LevelEnded() {
    SaveStats();
    if (missionManager) {
        missionManager->RunEnded();
        missionManager->SaveData();
        missionManager->LoadData();
    }
}

void LevelManager::SaveStats() {
    SaveManager& profile = Profile(scene());
    const int distance = levelGenerator ? levelGenerator->CurrentDistance() : 0;
    if (profile.bestDistance < distance)
        profile.bestDistance = distance;
    profile.coinAmmount = SaturatingAdd(profile.coinAmmount, collectedCoins);
    profile.SaveData();
}

void LevelManager::CoinCollected(Vec2 contactPoint) {
    collectedCoins = SaturatingAdd(collectedCoins, 1);
    if (guiManager)
        guiManager->UpdateCoins(collectedCoins);
    if (levelGenerator)
        levelGenerator->AddCoinParticle(contactPoint);
    if (missionManager)
        missionManager->CoinEvent(collectedCoins);
}

void LevelManager::Collision(const std::string& collidedWith, Vec2 contactPoint) {
    if (levelGenerator)
        levelGenerator->AddExplosionParticle(contactPoint);
    if (missionManager)
        missionManager->CollisionEvent(collidedWith);
}

// A pickup counts for collision missions under its own name.
void LevelManager::PowerupPickup(const std::string& name) {
    if (missionManager)
        missionManager->CollisionEvent(name);
    if (guiManager)
        guiManager->ShowPowerup(name);
}

void LevelManager::SaveScreenshot() {
    scene().Routines().Start(this, CRSaveScreenshot());
}

void LevelManager::ShareScreenshot() {
    Services& services = scene().GetServices();
    if (TwoStepScreenshotPath.empty()) {
        services.alert.Alert("Alert", "Please save a screenshot first.");
        return;
    }
    services.sharing.ShareImage(TwoStepScreenshotPath, sampleMessage, "");
}

// The picture is taken once the frame is fully drawn, so it shows what the player saw.
Routine LevelManager::CRSaveScreenshot() {
    co_await EndOfFrame{};
    TwoStepScreenshotPath = scene().GetServices().sharing.SaveScreenshot(TwoStepScreenshotName);
}

void LevelManager::DeclareFields(FieldVisitor& f) {
    f.Ref("playerManager", playerManager);
    f.Ref("guiManager", guiManager);
    f.Ref("levelGenerator", levelGenerator);
    f.Ref("missionManager", missionManager);
    f.Ref("powerupManager", powerupManager);
    f.State("collectedCoins", collectedCoins);
    f("TwoStepScreenshotPath", TwoStepScreenshotPath);
    f("TwoStepScreenshotName", TwoStepScreenshotName);
    f("sampleMessage", sampleMessage);
}

void LevelManager::DeclareHandlers(HandlerTable& h) {
    h.Add("SaveScreenshot", &LevelManager::SaveScreenshot);
    h.Add("ShareScreenshot", &LevelManager::ShareScreenshot);
}

}  // namespace korvana
