// The player's profile: coins, best distance, bought power-ups, skins, sound, and the three
// mission slots. It lives in fields for the game to read and change, and moves to and from
// the preferences store under fixed key names that every saved profile already uses.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/PreferencesStore.hpp"

namespace korvana {

class SaveManager {
  public:
    explicit SaveManager(PreferencesStore& store);

    // The profile's fields under their names, for dumps (the driver's "SaveManager").
    template <class Visitor>
    void DeclareFields(Visitor& f) {
        f("coinAmmount", coinAmmount);
        f("bestDistance", bestDistance);
        f("extraSpeed", extraSpeed);
        f("shield", shield);
        f("sonicWave", sonicWave);
        f("revive", revive);
        f("currentSkinID", currentSkinID);
        f("skin2Unlocked", skin2Unlocked);
        f("skin3Unlocked", skin3Unlocked);
        f("audioEnabled", audioEnabled);
        f("missionID", missionID);
        f("missionData", missionData);
        f("missionDataString", missionDataString);
    }

    // What a brand-new player starts with. `coinAmmount` (the coins owned) keeps its spelling:
    // dumps and scripts know the profile by these names.
    int coinAmmount = 1500;
    int bestDistance = 0;
    int extraSpeed = 0;
    int shield = 0;
    int sonicWave = 0;
    int revive = 0;
    int currentSkinID = 0;
    int skin2Unlocked = 0;
    int skin3Unlocked = 0;
    int audioEnabled = 1;  // 1 is on, anything else off

    // Shared with the mission manager, which keeps them; null until LoadMissionData().
    std::shared_ptr<std::array<int, 3>> missionID;    // -1: the slot has no mission yet
    std::shared_ptr<std::array<int, 3>> missionData;  // progress within each slot's mission
    std::string missionDataString;

    // Loads the profile, writing whatever an older or absent profile lacks; then flushes.
    void LoadData();
    // Whether LoadData() has run: until then the fields are a newcomer's, not the player's.
    bool Loaded() const { return loaded_; }
    // Writes every profile field and flushes, which also makes the mission slots durable.
    void SaveData();
    void LoadMissionData();
    // Writes the mission slots without flushing: they become durable with the next
    // SaveData() or LoadData(), so a run cut short does not cost a flush per mission change.
    void SaveMissionData();
    // Empties every slot and writes that (unflushed, as SaveMissionData()).
    void ResetMissions();
    PreferencesStore& Store();

  private:
    void WriteFields(size_t first, size_t end);
    void ReadFields(size_t first, size_t end);

    PreferencesStore& store_;
    bool loaded_ = false;
};

}  // namespace korvana
