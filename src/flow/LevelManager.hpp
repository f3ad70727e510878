// The run controller: loads the profile when the game starts, and starts, pauses, resumes,
// stops, revives, ends and restarts runs by telling the submarine, the world, the powerups
// and the missions what to do, in a fixed order. It counts the run's coins and turns the
// submarine's contacts into effects and mission events.
#pragma once

#include <string>

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class LevelGenerator;
class MissionManager;
class PlayerManager;
class PowerupManager;

class LevelManager : public ComponentOf<LevelManager> {
  public:
    static constexpr const char* kTypeName = "LevelManager";

    PlayerManager* playerManager = nullptr;
    GUIManager* guiManager = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    MissionManager* missionManager = nullptr;
    PowerupManager* powerupManager = nullptr;
    int collectedCoins = 0;
    std::string TwoStepScreenshotPath;
    std::string TwoStepScreenshotName = "korvana";
    std::string sampleMessage = "Korvana the Tidewarden #korvana";

    void StartLevel();
    void PauseLevel();
    void ResumeLevel();
    void Restart();
    void QuitToMain();
    void StopLevel();
    void ReviveUsed();
    void LevelEnded();
    void CoinCollected(Vec2 contactPoint);
    void Collision(const std::string& collidedWith, Vec2 contactPoint);
    void PowerupPickup(const std::string& name);
    int CollectedCoins() const { return collectedCoins; }
    void SaveStats();
    void SaveScreenshot();
    void ShareScreenshot();

    // The profile is loaded here; everyone else reads it at their own set-up, so this one
    // goes first.
    int SetupOrder() const override { return -100; }
    void Awake() override;
    void DeclareFields(FieldVisitor& f) override;
    void DeclareHandlers(HandlerTable& h) override;

  private:
    void SetLevelPaused(bool state);
    Routine CRSaveScreenshot();
};

}  // namespace korvana
