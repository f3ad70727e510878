#include "missions/MissionKinds.hpp"
#include "platform/Saturating.hpp"

#include <algorithm>

namespace korvana {
namespace {

// "shown/threshold"; a completed mission shows its threshold on both sides, however far the
// count went past it.
std::string CounterText(bool completed, int counted, int threshold) {
    return std::to_string(completed ? threshold : counted) + "/" + std::to_string(threshold);
}

// Names must match exactly: the events carry object and item names as the scene spells them.
bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// ---- CoinMission

void CoinMission::UpdateMission(int missionValue) {
    receivedValue = missionValue;
    int counted = inOneRune ? missionValue : SaturatingAdd(storedValue, missionValue);
    if (counted > requiredCoins)
        isCompleted = true;
}

// The run's value is now part of what is stored; keeping it would count it again at the next
// save that comes before the next coin (a retry or a quit before the first coin of a run).
void CoinMission::SetStoredValue(int savedValue) {
    storedValue = savedValue;
    receivedValue = 0;
}

int CoinMission::MissionData() const {
    return inOneRune ? 0 : SaturatingAdd(storedValue, receivedValue);
}

std::string CoinMission::MissionStatus() const {
    return CounterText(isCompleted, SaturatingAdd(storedValue, receivedValue), requiredCoins);
}

void CoinMission::DeclareFields(FieldVisitor& f) {
    f("description", description);
    f("requiredCoins", requiredCoins);
    f("inOneRune", inOneRune);
    f.State("storedValue", storedValue);
    f.State("receivedValue", receivedValue);
    f.State("isCompleted", isCompleted);
}

// ---- CollisionMission

void CollisionMission::UpdateMission(const std::string& missionValue) {
    if (Lists(requiredCollision, missionValue))
        isCompleted = true;
}

void CollisionMission::DeclareFields(FieldVisitor& f) {
    f("description", description);
    f("requiredCollision", requiredCollision);
    f.State("isCompleted", isCompleted);
}

// ---- CrashMission

void CrashMission::UpdateMission(int missionValue) {
    bool inWindow = false;
    switch (missionType) {
        case CrashMissionTypes::CrashBefore:
            inWindow = missionValue < minDistance;
            break;
        case CrashMissionTypes::CrashBetween:
            inWindow = minDistance <= missionValue && missionValue <= maxDistance;
            break;
        case CrashMissionTypes::CrashAfter:
            // Past the upper bound; the lower one plays no part.
            inWindow = missionValue > maxDistance;
            break;
    }
    if (inWindow)
        isCompleted = true;
}

void CrashMission::DeclareFields(FieldVisitor& f) {
    f("description", description);
    f("missionType", missionType);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f.State("isCompleted", isCompleted);
}

// ---- DistanceMission

void DistanceMission::UpdateMission(int distance, int collectedCoins, bool powerupUsed) {
    receivedValue = distance;
    bool farEnough = distance > requiredDistance;
    bool done = false;
    switch (missionType) {
        case DistanceMissionType::InOneRun:
            done = farEnough;
            break;
        case DistanceMissionType::InMultipleRun:
            done = SaturatingAdd(storedValue, distance) > requiredDistance;
            break;
        case DistanceMissionType::NoCoin:
            done = collectedCoins == 0 && farEnough;
            break;
        case DistanceMissionType::NoPowerup:
            done = farEnough && !powerupUsed;
            break;
    }
    if (done)
        isCompleted = true;
}

// As for coins: the run's metres are now in the stored value and must not be added again.
void DistanceMission::SetStoredValue(int savedValue) {
    storedValue = savedValue;
    receivedValue = 0;
}

int DistanceMission::MissionData() const {
    return missionType == DistanceMissionType::InMultipleRun
               ? SaturatingAdd(storedValue, receivedValue)
               : 0;
}

std::string DistanceMission::MissionStatus() const {
    return CounterText(isCompleted, SaturatingAdd(storedValue, receivedValue), requiredDistance);
}

void DistanceMission::DeclareFields(FieldVisitor& f) {
    f("description", description);
    f("requiredDistance", requiredDistance);
    f("missionType", missionType);
    f.State("storedValue", storedValue);
    f.State("receivedValue", receivedValue);
    f.State("isCompleted", isCompleted);
}

// ---- ShopMission

void ShopMission::UpdateMission(const std::string& missionValue) {
    if (Lists(requiredPurchase, missionValue))
        isCompleted = true;
}

void ShopMission::DeclareFields(FieldVisitor& f) {
    f("description", description);
    f("requiredPurchase", requiredPurchase);
    f.State("isCompleted", isCompleted);
}

}  // namespace korvana
