// The five mission kinds. Thresholds are strict: reaching a threshold exactly does not
// complete a coin or distance mission; exceeding it does. Nothing clears a completion.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "missions/MissionTemplate.hpp"
#include "platform/Saturating.hpp"

namespace korvana {

// Shared by every kind: the goal text and the completion flag. A kind that counts nothing
// across runs keeps the rest as it is here: nothing stored, no progress line.
template <class Derived>
class MissionOf : public ComponentOf<Derived, MissionTemplate> {
  public:
    std::string description;
    bool isCompleted = false;

    void SetCompletition(bool toValue) override { isCompleted = toValue; }
    bool IsCompleted() const override { return isCompleted; }
    std::string MissionDescription() const override { return description; }
    void SetStoredValue(int) override {}
    int MissionData() const override { return 0; }
    std::string MissionStatus() const override { return {}; }

  protected:
    void DeclareCommon(FieldVisitor& f) {
        f("description", description);
        f.State("isCompleted", isCompleted);
    }
};

// A kind that counts over runs (coins, metres): what the profile had stored and what this run
// has added so far.
template <class Derived>
class CountingMissionOf : public MissionOf<Derived> {
  public:
    int storedValue = 0;
    int receivedValue = 0;

    // The run's value is now part of what is stored; keeping it would count it again at the
    // next save that comes before the run's next count (a retry or a quit before the first
    // coin or metre of a run).
    void SetStoredValue(int savedValue) override {
        storedValue = savedValue;
        receivedValue = 0;
    }

  protected:
    int Counted() const { return SaturatingAdd(storedValue, receivedValue); }
    void DeclareCounts(FieldVisitor& f) {
        this->DeclareCommon(f);
        f.State("storedValue", storedValue);
        f.State("receivedValue", receivedValue);
    }
};

// Collect more than `requiredCoins`, in one run or over all runs.
class CoinMission final : public CountingMissionOf<CoinMission> {
  public:
    static constexpr const char* kTypeName = "CoinMission";
    int requiredCoins = 0;
    bool inOneRune = true;

    using MissionTemplate::UpdateMission;
    void UpdateMission(int missionValue) override;
    int MissionData() const override;
    std::string MissionStatus() const override;
    void DeclareFields(FieldVisitor& f) override;
};

// Touch any of the named objects.
class CollisionMission final : public MissionOf<CollisionMission> {
  public:
    static constexpr const char* kTypeName = "CollisionMission";
    std::vector<std::string> requiredCollision;

    using MissionTemplate::UpdateMission;
    void UpdateMission(const std::string& missionValue) override;
    void DeclareFields(FieldVisitor& f) override;
};

// Crash (the world coming to rest) inside a distance window.
class CrashMission final : public MissionOf<CrashMission> {
  public:
    static constexpr const char* kTypeName = "CrashMission";
    enum class CrashMissionTypes { CrashBefore, CrashBetween, CrashAfter };
    CrashMissionTypes missionType = CrashMissionTypes::CrashBefore;
    int minDistance = 0;
    int maxDistance = 0;

    using MissionTemplate::UpdateMission;
    void UpdateMission(int missionValue) override;
    void DeclareFields(FieldVisitor& f) override;
};

// Travel more than `requiredDistance`: in one run, over runs, without a coin, or without a
// powerup.
class DistanceMission final : public CountingMissionOf<DistanceMission> {
  public:
    static constexpr const char* kTypeName = "DistanceMission";
    enum class DistanceMissionType { InOneRun, InMultipleRun, NoCoin, NoPowerup };
    int requiredDistance = 0;
    DistanceMissionType missionType = DistanceMissionType::InOneRun;

    using MissionTemplate::UpdateMission;
    void UpdateMission(int distance, int collectedCoins, bool powerupUsed) override;
    int MissionData() const override;
    std::string MissionStatus() const override;
    void DeclareFields(FieldVisitor& f) override;
};

// Buy any of the named shop items.
class ShopMission final : public MissionOf<ShopMission> {
  public:
    static constexpr const char* kTypeName = "ShopMission";
    std::vector<std::string> requiredPurchase;

    using MissionTemplate::UpdateMission;
    void UpdateMission(const std::string& missionValue) override;
    void DeclareFields(FieldVisitor& f) override;
};

template <>
struct EnumNames<CrashMission::CrashMissionTypes> {
    static constexpr std::array<const char*, 3> kNames{"CrashBefore", "CrashBetween", "CrashAfter"};
};
template <>
struct EnumNames<DistanceMission::DistanceMissionType> {
    static constexpr std::array<const char*, 4> kNames{"InOneRun", "InMultipleRun", "NoCoin",
                                                       "NoPowerup"};
};

}  // namespace korvana
