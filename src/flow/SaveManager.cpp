/*
 * Moves the profile between memory and the preferences store through one table pairing keys with
 * members, so loading and saving walk the same rows. Loading also stores any group an older
 * profile lacks, using the values the fields hold at that moment. The mission slots have their own
 * keys and must be loaded or reset before they are saved, because their arrays do not exist until
 * then.
 */
#include "flow/SaveManager.hpp"

#include <string_view>

namespace korvana {
namespace {

struct ProfileField {
    std::string_view key;
    int SaveManager::*field;
};

// In the order they are written. Profiles grew over time, so they load in groups: the first
// seven fields were there from the start, the skins came in two later updates.
constexpr ProfileField kFields[] = {
    {"Coin ammount", &SaveManager::coinAmmount},
    {"Best Distance", &SaveManager::bestDistance},
    {"Extra Speed", &SaveManager::extraSpeed},
    {"Shield", &SaveManager::shield},
    {"Sonic Wave", &SaveManager::sonicWave},
    {"Revive", &SaveManager::revive},
    {"AudioEnabled", &SaveManager::audioEnabled},
    {"Skin ID", &SaveManager::currentSkinID},
    {"Skin 2 Unlocked", &SaveManager::skin2Unlocked},
    {"Skin 3 Unlocked", &SaveManager::skin3Unlocked},
};
// Rows 0 to 6, 7 to 8 and 9 load as three groups, so inserting or moving a row means adjusting
// these two indexes.
constexpr size_t kFirstSkinField = 7;
constexpr size_t kThirdSkinField = 9;
constexpr size_t kFieldCount = std::size(kFields);

constexpr size_t kSlotCount = 3;
constexpr std::string_view kMissionIDKeys[kSlotCount] = {"Mission1", "Mission2", "Mission3"};
constexpr std::string_view kMissionDataKeys[kSlotCount] = {"Mission1Data", "Mission2Data",
                                                           "Mission3Data"};
constexpr std::string_view kMissionsKey = "Missions";

// Makes a fresh array on each call, so whoever still holds the earlier pointer keeps the old slots
// and has to fetch the new one.
std::shared_ptr<std::array<int, kSlotCount>> Slots(int value) {
    auto slots = std::make_shared<std::array<int, kSlotCount>>();
    slots->fill(value);
    return slots;
}

}  // namespace

SaveManager::SaveManager(PreferencesStore& store) : store_(store) {}

PreferencesStore& SaveManager::Store() {
    return store_;
}

void SaveManager::WriteFields(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i)
        store_.SetInt(kFields[i].key, this->*kFields[i].field);
}

void SaveManager::ReadFields(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i)
        this->*kFields[i].field = store_.GetInt(kFields[i].key);
}

// Before LoadData() this would replace a stored profile with a newcomer's values.
void SaveManager::SaveData() {
    WriteFields(0, kFieldCount);
    store_.Flush();
}

void SaveManager::LoadData() {
    // Each group is read whole when its first key is there; a missing one reads 0.
    if (store_.HasKey(kFields[0].key)) {
        ReadFields(0, kFirstSkinField);
    } else {
        // This writes all ten fields, so the two checks below find their keys and read the same
        // values straight back.
        SaveData();
    }
    if (store_.HasKey(kFields[kFirstSkinField].key)) {
        ReadFields(kFirstSkinField, kThirdSkinField);
    } else {
        // The fields keep their current values here, and the flush at the end makes them durable.
        WriteFields(kFirstSkinField, kThirdSkinField);
    }
    if (store_.HasKey(kFields[kThirdSkinField].key)) {
        ReadFields(kThirdSkinField, kFieldCount);
    } else {
        WriteFields(kThirdSkinField, kFieldCount);
    }
    store_.Flush();
    loaded_ = true;
}

void SaveManager::SaveMissionData() {
    for (size_t i = 0; i < kSlotCount; ++i)
        store_.SetInt(kMissionIDKeys[i], (*missionID)[i]);
    for (size_t i = 0; i < kSlotCount; ++i)
        store_.SetInt(kMissionDataKeys[i], (*missionData)[i]);
    store_.SetString(kMissionsKey, missionDataString);
}

void SaveManager::LoadMissionData() {
    missionID = Slots(-1);
    missionData = Slots(0);
    // SaveMissionData() writes this key last, so it stands for the whole set; without it, the
    // slots are stored as -1 with progress 0.
    if (!store_.HasKey(kMissionsKey)) {
        SaveMissionData();
        return;
    }
    // The mission manager checks the slots; here they load as stored.
    missionDataString = store_.GetString(kMissionsKey);
    for (size_t i = 0; i < kSlotCount; ++i)
        (*missionID)[i] = store_.GetInt(kMissionIDKeys[i]);
    for (size_t i = 0; i < kSlotCount; ++i)
        (*missionData)[i] = store_.GetInt(kMissionDataKeys[i]);
}

void SaveManager::ResetMissions() {
    missionID = Slots(-1);
    missionData = Slots(0);
    missionDataString.clear();
    SaveMissionData();
}

}  // namespace korvana
