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
    // From the end of a run (its finish screen) to the start of the next: the world at rest
    // still reports its distance, which belongs to the run already stored.
    bool runEnded = false;

    void LoadData();
    void SaveData();
    std::array<std::string, 3> GetMissionTexts() const;
    std::array<std::string, 3> GetMissionStats() const;
    void DistanceEvent(int distance);
    void RunStarted() { runEnded = false; }
    void RunEnded() { runEnded = true; }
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
    // list (only a tampered save can hold such an index, or a negative one other than -1).
    MissionTemplate* SlotMission(int slot) const;
    // The mission at a list index, or null outside the list or for an entry the scene left
    // empty.
    MissionTemplate* MissionAt(int index) const;
    // The first mission that is neither completed nor in a slot, or -1.
    int FirstFreeMission() const;
    // Hands an event to every active, unfinished mission of one kind, in slot order, and
    // completes each that the event finishes before going on to the next slot.
    template <class Kind, class Apply>
    void Feed(const Apply& update);
    // Puts the slot arrays and the flags into the profile's fields.
    void PutIntoProfile();
    bool InPlayMode() const;
};

}  // namespace korvana
