// Carries out the four powerups during a run: extra speed (the world jumps to a fixed speed
// for a while), shield, sonic blast and revive (which clears the way with a sonic blast).
// Remembers whether any powerup was used in the run.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class GUIManager;
class LevelGenerator;
class PlayerManager;
class SonicBlast;

class PowerupManager : public ComponentOf<PowerupManager> {
  public:
    static constexpr const char* kTypeName = "PowerupManager";

    LevelGenerator* levelGenerator = nullptr;
    GUIManager* guiManager = nullptr;
    PlayerManager* playerManager = nullptr;
    korvana::SonicBlast* sonicBlast = nullptr;
    float extraSpeedFactor = 3;
    float extraSpeedLength = 4;
    bool powerupUsed = false;
    bool paused = false;

    void SetPauseState(bool state);
    bool CanUsePowerup() const;
    bool PowerupUsed() const { return powerupUsed; }
    void Reset();
    void ExtraSpeed();
    void Shield();
    void SonicBlast();
    void Revive();

    void Awake() override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    Routine ExtraSpeedEffect();
};

}  // namespace korvana
