/*
 * Decides, for the five mission kinds, whether an event completes the mission, and what each kind
 * stores and shows as progress. The coin and distance kinds record the run's value first and then
 * compare it, alone or added to the stored total, with a threshold. The crash kind tests a
 * distance window, and the other two look a name up in a list. Completion is only ever switched on
 * here, so a later update that misses the goal leaves it set.
 */
#include "missions/MissionKinds.hpp"
#include "platform/Saturating.hpp"

#include <algorithm>

namespace korvana {
namespace {

// "shown/threshold"; a completed mission shows its threshold on both sides, however far the
// count went past it.
std::string CounterText(bool completed, int counted, int threshold) {
    // With a threshold of 100, an open mission at 40 gives "40/100" and one completed at 130 gives
    // "100/100".
    return std::to_string(completed ? threshold : counted) + "/" + std::to_string(threshold);
}

// Names must match exactly: the events carry object and item names as the scene spells them.
bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// ---- CoinMission

void CoinMission::UpdateMission(int missionValue) {
    // Replaces the last value instead of adding to it, so callers must pass the run's total so
    // far, not the coins just gained. It must come before Counted(), which reads it: with 80
    // stored, 21 received and 100 required, 101 completes the mission.
    receivedValue = missionValue;
    const int counted = inOneRune ? missionValue : Counted();
    if (counted > requiredCoins)
        isCompleted = true;
}

int CoinMission::MissionData() const {
    // A one-run mission hands back 0 to be saved, so coins from one run never carry into the next.
    return inOneRune ? 0 : Counted();
}

std::string CoinMission::MissionStatus() const {
    return CounterText(isCompleted, Counted(), requiredCoins);
}

void CoinMission::DeclareFields(FieldVisitor& f) {
    DeclareCounts(f);
    f("requiredCoins", requiredCoins);
    f("inOneRune", inOneRune);
}

// ---- CollisionMission

void CollisionMission::UpdateMission(const std::string& missionValue) {
    if (Lists(requiredCollision, missionValue))
        isCompleted = true;
}

void CollisionMission::DeclareFields(FieldVisitor& f) {
    DeclareCommon(f);
    f("requiredCollision", requiredCollision);
}

// ---- CrashMission

void CrashMission::UpdateMission(int missionValue) {
    // With bounds 100 and 200, CrashBefore takes 99 and below, CrashBetween takes 100 to 200 with
    // both ends included, and CrashAfter takes 201 and up.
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
    DeclareCommon(f);
    f("missionType", missionType);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
}

// ---- DistanceMission

void DistanceMission::UpdateMission(int distance, int collectedCoins, bool powerupUsed) {
    receivedValue = distance;
    // Looks at this run alone; only InMultipleRun brings in the stored metres, through Counted().
    bool farEnough = distance > requiredDistance;
    bool done = false;
    switch (missionType) {
        case DistanceMissionType::InOneRun:
            done = farEnough;
            break;
        case DistanceMissionType::InMultipleRun:
            done = Counted() > requiredDistance;
            break;
        case DistanceMissionType::NoCoin:
            // The coin count is judged at the moment of the update, so coins picked up after
            // completion do not undo it.
            done = collectedCoins == 0 && farEnough;
            break;
        case DistanceMissionType::NoPowerup:
            done = farEnough && !powerupUsed;
            break;
    }
    if (done)
        isCompleted = true;
}

int DistanceMission::MissionData() const {
    // Only the multi-run type has progress worth saving; the others store 0 and start each run
    // afresh.
    return missionType == DistanceMissionType::InMultipleRun ? Counted() : 0;
}

std::string DistanceMission::MissionStatus() const {
    return CounterText(isCompleted, Counted(), requiredDistance);
}

void DistanceMission::DeclareFields(FieldVisitor& f) {
    DeclareCounts(f);
    f("requiredDistance", requiredDistance);
    f("missionType", missionType);
}

// ---- ShopMission

void ShopMission::UpdateMission(const std::string& missionValue) {
    if (Lists(requiredPurchase, missionValue))
        isCompleted = true;
}

void ShopMission::DeclareFields(FieldVisitor& f) {
    DeclareCommon(f);
    f("requiredPurchase", requiredPurchase);
}

}  // namespace korvana
