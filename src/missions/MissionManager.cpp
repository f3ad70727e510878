#include "missions/MissionManager.hpp"

#include <algorithm>
#include <type_traits>

#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionKinds.hpp"
#include "powerups/PowerupManager.hpp"

namespace korvana {
namespace {

constexpr int kSlotCount = 3;
constexpr int kEmptySlot = -1;
constexpr char kCompletedFlag = '1';
constexpr char kOpenFlag = '0';

using Slots = std::array<int, kSlotCount>;

std::shared_ptr<Slots> FreshSlots(int value) {
    auto slots = std::make_shared<Slots>();
    slots->fill(value);
    return slots;
}

// The slot arrays are the profile's own and exist once LoadData() has run: a dump shows them
// (null before that), and nothing can set them before they exist.
void DeclareSlots(FieldVisitor& f, std::string_view name, std::shared_ptr<Slots>& slots) {
    if (slots) {
        f.State(name, *slots);
        return;
    }
    Json unset;
    f.State(name, unset);
    if (!unset.is_null())
        f.Fail(name, "the mission slots come from the profile and exist only once it is loaded");
}

}  // namespace

MissionTemplate* MissionManager::MissionAt(int index) const {
    if (index < 0 || index >= static_cast<int>(missions.size()))
        return nullptr;
    return missions[index];
}

MissionTemplate* MissionManager::SlotMission(int slot) const {
    return missionID ? MissionAt((*missionID)[slot]) : nullptr;
}

bool MissionManager::InPlayMode() const {
    return guiManager && guiManager->InPlayMode();
}

void MissionManager::PutIntoProfile() {
    SaveManager& profile = Profile(scene());
    profile.missionID = missionID;
    profile.missionData = missionData;
    profile.missionDataString = data;
}

// ---- loading and saving

void MissionManager::LoadData() {
    SaveManager& profile = Profile(scene());
    // The run controller loads the stored slots before it first calls here; a scene without
    // it still gets them rather than no slots at all.
    if (!profile.missionID || !profile.missionData)
        profile.LoadMissionData();
    missionID = profile.missionID;
    missionData = profile.missionData;
    data = profile.missionDataString;

    if (data.size() > missions.size()) {
        ResetMissions();
    } else if (data.size() < missions.size()) {
        AddNewMissions();
    }
    for (size_t i = 0; i < data.size(); ++i) {
        MissionTemplate* mission = MissionAt(static_cast<int>(i));
        if (mission && data[i] == kCompletedFlag)
            mission->SetCompletition(true);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MissionTemplate* mission = SlotMission(slot);
        if (!mission || mission->IsCompleted())
            GetNewMission(slot);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MissionTemplate* mission = SlotMission(slot);
        if (mission && !mission->IsCompleted())
            mission->SetStoredValue((*missionData)[slot]);
    }
    PutIntoProfile();
    profile.SaveMissionData();
}

void MissionManager::SaveData() {
    if (!missionID)
        return;  // nothing loaded yet, so nothing of ours to write
    auto values = FreshSlots(0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (MissionTemplate* mission = SlotMission(slot))
            (*values)[slot] = mission->MissionData();
    }
    missionData = values;
    PutIntoProfile();
    Profile(scene()).SaveMissionData();
}

void MissionManager::ResetMissions() {
    data.assign(missions.size(), kOpenFlag);
    missionID = FreshSlots(kEmptySlot);
    missionData = FreshSlots(0);
    PutIntoProfile();
}

void MissionManager::AddNewMissions() {
    data.resize(missions.size(), kOpenFlag);
    Profile(scene()).missionDataString = data;
}

// ---- slots

// A tampered save may hold any character in the flags: only '1' counts as completed, so a
// mission under any other character is offered again.
int MissionManager::FirstFreeMission() const {
    for (size_t i = 0; i < data.size(); ++i) {
        int index = static_cast<int>(i);
        bool inSlot = std::find(missionID->begin(), missionID->end(), index) != missionID->end();
        if (data[i] != kCompletedFlag && !inSlot && MissionAt(index))
            return index;
    }
    return kEmptySlot;
}

void MissionManager::GetNewMission(int id) {
    (*missionID)[id] = FirstFreeMission();
    // LoadData seeds the new mission's stored value.
    (*missionData)[id] = 0;
}

void MissionManager::MissionCompleted(int id) {
    MissionTemplate* mission = SlotMission(id);
    if (guiManager)
        guiManager->ShowMissionComplete(mission->MissionDescription());
    data[(*missionID)[id]] = kCompletedFlag;
    SaveData();
    // During a run the completed mission stays in view until the run's next LoadData().
    if (InPlayMode())
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MissionTemplate* held = SlotMission(slot);
        if (!held || held->IsCompleted())
            GetNewMission(slot);
    }
}

std::array<std::string, 3> MissionManager::GetMissionTexts() const {
    std::array<std::string, 3> texts;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MissionTemplate* mission = SlotMission(slot);
        texts[slot] = mission ? mission->MissionDescription() : "Completed";
    }
    return texts;
}

std::array<std::string, 3> MissionManager::GetMissionStats() const {
    std::array<std::string, 3> stats;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (MissionTemplate* mission = SlotMission(slot))
            stats[slot] = mission->MissionStatus();
    }
    return stats;
}

// ---- events

template <class Kind, class Apply>
void MissionManager::Feed(const Apply& update) {
    // The kinds are final: the type key tells one from another without a cast's search (the
    // distance goes to the slots every frame).
    static_assert(std::is_final_v<Kind>);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MissionTemplate* slotMission = SlotMission(slot);
        if (!slotMission || slotMission->TypeKey() != &Kind::kTypeName)
            continue;
        auto* mission = static_cast<Kind*>(slotMission);
        if (mission->IsCompleted())
            continue;
        update(*mission);
        if (mission->IsCompleted())
            MissionCompleted(slot);
    }
}

void MissionManager::DistanceEvent(int distance) {
    if (runEnded)
        return;
    Feed<DistanceMission>([&](DistanceMission& mission) {
        int coins = levelManager ? levelManager->CollectedCoins() : 0;
        bool powerupUsed = powerupManager && powerupManager->PowerupUsed();
        mission.UpdateMission(distance, coins, powerupUsed);
    });
}

void MissionManager::CoinEvent(int collectedCoins) {
    Feed<CoinMission>([&](CoinMission& mission) { mission.UpdateMission(collectedCoins); });
}

void MissionManager::CrashEvent(int distance) {
    Feed<CrashMission>([&](CrashMission& mission) { mission.UpdateMission(distance); });
}

void MissionManager::ShopEvent(const std::string& bought) {
    scene().GetLog().Write(bought);
    Feed<ShopMission>([&](ShopMission& mission) { mission.UpdateMission(bought); });
}

void MissionManager::CollisionEvent(const std::string& collidedWith) {
    Feed<CollisionMission>([&](CollisionMission& mission) { mission.UpdateMission(collidedWith); });
}

void MissionManager::DeclareFields(FieldVisitor& f) {
    f.Ref("guiManager", guiManager);
    f.Ref("levelManager", levelManager);
    f.Ref("powerupManager", powerupManager);
    f("missions", missions);
    DeclareSlots(f, "missionID", missionID);
    DeclareSlots(f, "missionData", missionData);
    f.State("data", data);
    f.State("runEnded", runEnded);
}

}  // namespace korvana
