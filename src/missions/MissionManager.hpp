// Keeps three mission slots filled from the authored list (always the first mission that is
// neither completed nor active), forwards game events to the active missions of the matching
// kind in slot order, handles completion (notification, flag, save, replacement outside a
// run) and turns the slot state into what the profile keeps.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "missions/MissionTemplate.hpp"

namespace korvana {

class GUIManager;
class LevelManager;
class PowerupManager;

class MissionManager : public ComponentOf<MissionManager> {
  public:
    static constexpr const char* kTypeName = "MissionManager";

    GUIManager* guiManager = nullptr;
    LevelManager* levelManager = nullptr;
    PowerupManager* powerupManager = nullptr;
    std::vector<MissionTemplate*> missions;
    // Shared with the profile: the very arrays it keeps.
    std::shared_ptr<std::array<int, 3>> missionID;
    std::shared_ptr<std::array<int, 3>> missionData;
    std::string data;

    void LoadData();
    void SaveData();
    std::array<std::string, 3> GetMissionTexts() const;
    std::array<std::string, 3> GetMissionStats() const;
    void DistanceEvent(int distance);
    void CoinEvent(int collectedCoins);
    void CrashEvent(int distance);
    void ShopEvent(const std::string& bought);
    void CollisionEvent(const std::string& collidedWith);

    void DeclareFields(FieldVisitor& f) override;

  private:
    void ResetMissions();
    void AddNewMissions();
    void GetNewMission(int id);
    void MissionCompleted(int id);
    // The slot's mission, or null for an empty slot or one whose stored index is outside the
    // list (only a tampered save can hold such an index).
    MissionTemplate* SlotMission(int slot) const;
};

}  // namespace korvana
