// The five mission kinds on their own: strict thresholds, what carries over between runs,
// the crash windows, exact names, the counter texts, and updates of the wrong kind.
#include "missions/MissionKinds.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/SceneLoader.hpp"
#include "support/CaseName.hpp"
#include "support/TestGame.hpp"

namespace korvana {
namespace {

// Builds a coin mission without a scene. The stored value plays the part of the coins that earlier
// runs brought.
CoinMission Coins(int required, bool inOneRun, int stored = 0) {
    CoinMission m;
    m.requiredCoins = required;
    m.inOneRune = inOneRun;
    m.SetStoredValue(stored);
    return m;
}

// The distance counterpart of Coins. The type decides whether the stored metres count at all, so
// tests can pass them for types that must ignore them.
DistanceMission Distance(DistanceMission::DistanceMissionType type, int required, int stored = 0) {
    DistanceMission m;
    m.missionType = type;
    m.requiredDistance = required;
    m.SetStoredValue(stored);
    return m;
}

using DistanceType = DistanceMission::DistanceMissionType;
using CrashType = CrashMission::CrashMissionTypes;

// ---- coins

struct CoinCase {
    const char* name;
    bool inOneRun;
    int stored;
    // The highest running count that the mission is told, reached one coin at a time as in a real
    // run.
    int coinsThisRun;
    bool completed;
};

void PrintTo(const CoinCase& c, std::ostream* out) {
    *out << c.name;
}

class CoinThreshold : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinThreshold, CompletesOnlyPastTheThreshold) {
    const CoinCase& c = GetParam();
    CoinMission m = Coins(20, c.inOneRun, c.stored);
    // UpdateMission takes the total of the run so far, not an increment. A mission that added up
    // its arguments would reach 1 + 2 + ... + 6 = 21 by the sixth coin and complete far too early.
    for (int coin = 1; coin <= c.coinsThisRun; ++coin)
        m.UpdateMission(coin);
    EXPECT_EQ(m.IsCompleted(), c.completed);
}

// Reaching 20 is not enough; the count has to pass it. Over runs, 15 + 5 = 20 stays open and 15 +
// 6 = 21 completes.
INSTANTIATE_TEST_SUITE_P(
    Missions, CoinThreshold,
    ::testing::Values(CoinCase{"OneRun20thCoin", true, 0, 20, false},
                      CoinCase{"OneRun21stCoin", true, 0, 21, true},
                      CoinCase{"OverRuns15CarriedAnd5th", false, 15, 5, false},
                      CoinCase{"OverRuns15CarriedAnd6th", false, 15, 6, true},
                      // A one-run mission never counts what an earlier run brought.
                      CoinCase{"OneRunIgnoresCarried", true, 15, 6, false}),
    testing::CaseName());

TEST(MissionsCoin, PersistsRunsOnlyWhenCountedOverRuns) {
    CoinMission oneRun = Coins(20, true);
    oneRun.UpdateMission(7);
    EXPECT_EQ(oneRun.MissionData(), 0) << "mid-run too, so every run starts from zero";

    // Over runs the data to save is the carried value plus the current run: 15 + 7 = 22.
    CoinMission overRuns = Coins(100, false, 15);
    overRuns.UpdateMission(7);
    EXPECT_EQ(overRuns.MissionData(), 22);
}

// ---- distance

struct DistanceCase {
    const char* name;
    DistanceType type;
    int stored;
    int distance;
    int coins;
    // Matters to the NoPowerup type alone; the other rows set it both ways to show that it is
    // ignored there.
    bool powerupUsed;
    bool completed;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << c.name;
}

class DistanceThreshold : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceThreshold, CompletesOnlyPastTheThresholdAndWithinItsRule) {
    const DistanceCase& c = GetParam();
    // With the threshold fixed at 100, a row needs 101 metres, carried ones included where its
    // type allows them.
    DistanceMission m = Distance(c.type, 100, c.stored);
    m.UpdateMission(c.distance, c.coins, c.powerupUsed);
    EXPECT_EQ(m.IsCompleted(), c.completed);
}

// Over runs, 60 + 40 = 100 stays open and 60 + 41 = 101 completes, while a one-run mission sees
// just the 41. The 5000 m rows show that no distance makes up for a broken coin or powerup rule,
// and the clean rows break the rule of the other type without harm.
INSTANTIATE_TEST_SUITE_P(
    Missions, DistanceThreshold,
    ::testing::Values(
        DistanceCase{"OneRunAtThreshold", DistanceType::InOneRun, 0, 100, 3, true, false},
        DistanceCase{"OneRunPast", DistanceType::InOneRun, 0, 101, 3, true, true},
        DistanceCase{"OneRunIgnoresCarried", DistanceType::InOneRun, 60, 41, 0, false, false},
        DistanceCase{"OverRunsAtThreshold", DistanceType::InMultipleRun, 60, 40, 0, false, false},
        DistanceCase{"OverRunsPast", DistanceType::InMultipleRun, 60, 41, 0, false, true},
        DistanceCase{"NoCoinClean", DistanceType::NoCoin, 0, 101, 0, true, true},
        DistanceCase{"NoCoinOneCoinFarAway", DistanceType::NoCoin, 0, 5000, 1, false, false},
        DistanceCase{"NoCoinAtThreshold", DistanceType::NoCoin, 0, 100, 0, false, false},
        DistanceCase{"NoPowerupClean", DistanceType::NoPowerup, 0, 101, 5, false, true},
        DistanceCase{"NoPowerupUsedOne", DistanceType::NoPowerup, 0, 5000, 0, true, false}),
    testing::CaseName());

TEST(MissionsDistance, NoCoinRunWithACoinNeverCompletesButTheNextRunTestsAfresh) {
    DistanceMission m = Distance(DistanceType::NoCoin, 100);
    m.UpdateMission(50, 1, false);
    m.UpdateMission(5000, 1, false);
    EXPECT_FALSE(m.IsCompleted());
    // The mission remembers no earlier coin. It judges the values of this call, and the caller's
    // coin count is back at 0 in a new run.
    m.UpdateMission(101, 0, false);
    EXPECT_TRUE(m.IsCompleted());
}

TEST(MissionsDistance, OnlyOverRunsCarriesMetres) {
    for (DistanceType type : {DistanceType::InOneRun, DistanceType::InMultipleRun,
                              DistanceType::NoCoin, DistanceType::NoPowerup}) {
        // The threshold of 1000 is far away, so completion cannot influence what is carried.
        DistanceMission m = Distance(type, 1000, 60);
        m.UpdateMission(40, 0, false);
        // Over runs gives 60 + 40 = 100. The other types give 0 and so discard even the 60 that
        // was stored.
        int carried = type == DistanceType::InMultipleRun ? 100 : 0;
        EXPECT_EQ(m.MissionData(), carried) << EnumNames<DistanceType>::kNames[int(type)];
    }
}

// ---- carrying over

// The stored value already holds the run that was reported: seeding it must not leave that
// run to be added a second time by the next save.
TEST(MissionsCarryOver, SeedingTheStoredValueDropsTheRunItAlreadyHolds) {
    CoinMission coins = Coins(100, false, 15);
    coins.UpdateMission(7);
    // This is what a save followed by a load does to a live mission: 15 + 7 = 22 goes back in as
    // the stored value. If the received 7 were kept, the next reading would be 29.
    coins.SetStoredValue(coins.MissionData());
    EXPECT_EQ(coins.MissionData(), 22);
    EXPECT_EQ(coins.MissionStatus(), "22/100");

    DistanceMission metres = Distance(DistanceType::InMultipleRun, 1000, 60);
    metres.UpdateMission(40, 0, false);
    // The same for metres: 60 + 40 = 100, where keeping the run would give 140.
    metres.SetStoredValue(metres.MissionData());
    EXPECT_EQ(metres.MissionData(), 100);
    EXPECT_EQ(metres.MissionStatus(), "100/1000");
}

// A tampered save may carry progress at the int limit; what the run adds stops there.
TEST(MissionsCarryOver, ProgressStoredAtTheTopStaysThere) {
    // INT_MAX + 7 has to stop at INT_MAX. As completion needs more than the threshold, a threshold
    // of INT_MAX cannot be passed.
    CoinMission coins = Coins(INT_MAX, false, INT_MAX);
    coins.UpdateMission(7);
    EXPECT_EQ(coins.MissionData(), INT_MAX);
    EXPECT_FALSE(coins.IsCompleted()) << "the count never passes a threshold at the top";

    // Stopping at the limit must not hide a completion: the capped total is still past 1000.
    DistanceMission metres = Distance(DistanceType::InMultipleRun, 1000, INT_MAX);
    metres.UpdateMission(40, 0, false);
    EXPECT_EQ(metres.MissionData(), INT_MAX);
    EXPECT_TRUE(metres.IsCompleted());
}

// ---- crash windows

struct CrashCase {
    CrashType type;
    int minDistance;
    int maxDistance;
    // The distance at which the submarine came to rest, given to the mission in a single update.
    int restedAt;
    bool completed;
};

// These rows have no names of their own, so a failure is identified by type, window and distance.
void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << EnumNames<CrashType>::kNames[int(c.type)] << " [" << c.minDistance << ", "
         << c.maxDistance << "] at " << c.restedAt;
}

class CrashWindow : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashWindow, CompletesInsideItsWindowOnly) {
    const CrashCase& c = GetParam();
    CrashMission m;
    m.missionType = c.type;
    // Both bounds are set for each type, although two of the types look at one bound, so a
    // comparison with the wrong one shows up.
    m.minDistance = c.minDistance;
    m.maxDistance = c.maxDistance;
    m.UpdateMission(c.restedAt);
    EXPECT_EQ(m.IsCompleted(), c.completed);
}

// CrashBetween includes both ends. CrashAfter tests the upper bound strictly: 600 and 800 fail
// although they lie past 500, and 801 passes. CrashBefore tests the lower bound strictly: 99
// passes and 100 fails.
INSTANTIATE_TEST_SUITE_P(Missions, CrashWindow,
                         ::testing::Values(CrashCase{CrashType::CrashBetween, 100, 200, 99, false},
                                           CrashCase{CrashType::CrashBetween, 100, 200, 100, true},
                                           CrashCase{CrashType::CrashBetween, 100, 200, 200, true},
                                           CrashCase{CrashType::CrashBetween, 100, 200, 201, false},
                                           CrashCase{CrashType::CrashAfter, 500, 800, 600, false},
                                           CrashCase{CrashType::CrashAfter, 500, 800, 800, false},
                                           CrashCase{CrashType::CrashAfter, 500, 800, 801, true},
                                           CrashCase{CrashType::CrashBefore, 100, 200, 99, true},
                                           CrashCase{CrashType::CrashBefore, 100, 200, 100,
                                                     false}));

// ---- names

TEST(MissionsNames, MatchExactlyIncludingLetterCase) {
    CollisionMission touch;
    touch.requiredCollision = {"Mine", "Shield"};
    touch.UpdateMission("mine");
    touch.UpdateMission("SHIELD");
    // The trailing space counts too, so names are compared without trimming.
    touch.UpdateMission("Shield ");
    EXPECT_FALSE(touch.IsCompleted());
    // One name from the list is enough; the mine is still untouched.
    touch.UpdateMission("Shield");
    EXPECT_TRUE(touch.IsCompleted());

    ShopMission buy;
    buy.requiredPurchase = {"Revive"};
    buy.UpdateMission("revive");
    EXPECT_FALSE(buy.IsCompleted());
    buy.UpdateMission("Revive");
    EXPECT_TRUE(buy.IsCompleted());

    // With nothing required, an empty name must not count as a match.
    ShopMission nothingToBuy;
    nothingToBuy.UpdateMission("");
    EXPECT_FALSE(nothingToBuy.IsCompleted());
}

// ---- texts

TEST(MissionsStatus, CountersShowTheCountOrTheThresholdTwiceOnceCompleted) {
    CoinMission coins = Coins(100, false, 15);
    coins.UpdateMission(5);
    EXPECT_EQ(coins.MissionStatus(), "20/100");

    // Past the threshold the status stops counting: 25 coins of 20 read as 20/20, not 25/20.
    CoinMission past = Coins(20, true);
    past.UpdateMission(25);
    EXPECT_EQ(past.MissionStatus(), "20/20");

    DistanceMission metres = Distance(DistanceType::NoCoin, 100);
    metres.UpdateMission(7, 0, false);
    EXPECT_EQ(metres.MissionStatus(), "7/100");
    // The argument is again the total of the run, and 340 is shown as the threshold once it is
    // passed.
    metres.UpdateMission(340, 0, false);
    EXPECT_EQ(metres.MissionStatus(), "100/100");

    // These three kinds have no counter, so their status is empty rather than something like 0/0.
    EXPECT_EQ(CollisionMission().MissionStatus(), "");
    EXPECT_EQ(CrashMission().MissionStatus(), "");
    EXPECT_EQ(ShopMission().MissionStatus(), "");
}

TEST(MissionsStatus, NoUpdateTakesACompletionBack) {
    CoinMission coins = Coins(20, true);
    coins.UpdateMission(21);
    coins.UpdateMission(0);  // the next run's first count
    EXPECT_TRUE(coins.IsCompleted());

    DistanceMission metres = Distance(DistanceType::NoCoin, 100);
    metres.UpdateMission(101, 0, false);
    // Four coins and a powerup would break the NoCoin rule if the mission were judged again, yet
    // the completion has to hold.
    metres.UpdateMission(300, 4, true);
    EXPECT_TRUE(metres.IsCompleted());
}

// ---- updates of another kind

enum class Update { Distance, Number, Name };

// A mission part way through: every field that a stray update could disturb is set, the
// authored ones by the scene and the progress (run-time state) as the driver sets it.
struct WrongKindCase {
    const char* mission;
    Update update;
    // The kinds without run-time progress keep the empty object, for which the loop in the test
    // sets nothing.
    const char* progress = "{}";
};

void PrintTo(const WrongKindCase& c, std::ostream* out) {
    // Indexed by the value of Update, so the order has to follow the enumerators.
    const char* names[] = {"distance", "number", "name"};
    *out << Json::parse(c.mission)["type"].get<std::string>() << " given a "
         << names[int(c.update)];
}

// The threshold of 1 lies far below the 15 + 3 = 18 coins already counted. A stray update that so
// much as tested the mission again would complete it.
constexpr const char* kCoins =
    R"({"type": "CoinMission", "description": "part way", "requiredCoins": 1,
        "inOneRune": false})";
constexpr const char* kCoinsPartWay = R"({"storedValue": 15, "receivedValue": 3})";
// Arranged in the same way: 60 + 40 = 100 metres against a threshold of 1.
constexpr const char* kDistance =
    R"({"type": "DistanceMission", "description": "part way", "requiredDistance": 1,
        "missionType": "InMultipleRun"})";
constexpr const char* kDistancePartWay = R"({"storedValue": 60, "receivedValue": 40})";
// A stray 5000 taken as a crash distance would pass the upper bound of 1 and complete the mission.
constexpr const char* kCrash =
    R"({"type": "CrashMission", "description": "part way", "missionType": "CrashAfter",
        "minDistance": 0, "maxDistance": 1})";
constexpr const char* kTouch =
    R"({"type": "CollisionMission", "description": "part way", "requiredCollision": ["Mine"]})";
constexpr const char* kBuy =
    R"({"type": "ShopMission", "description": "part way", "requiredPurchase": ["Mine"]})";

class WrongKindUpdate : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(WrongKindUpdate, IsRefusedAndChangesNothing) {
    const WrongKindCase& c = GetParam();
    testing::TestGame g(std::string(R"({"objects": [{"name": "Mission", "components": [)") +
                        c.mission + "]}]}");
    // The calls go through the base class, as the manager makes them, so this covers the overloads
    // that a kind leaves unhandled.
    auto* mission = g.Get<MissionTemplate>("Mission");
    const Json progress = Json::parse(c.progress);
    for (auto it = progress.begin(); it != progress.end(); ++it)
        SetField(*mission, it.key(), it.value());
    // Taken after the progress is set; otherwise the comparison at the end would report the test's
    // own changes.
    Json before = DumpComponent(*mission);
    switch (c.update) {
        case Update::Distance:
            EXPECT_THROW(mission->UpdateMission(5000, 0, false), NotImplementedError);
            break;
        case Update::Number:
            EXPECT_THROW(mission->UpdateMission(5000), NotImplementedError);
            break;
        case Update::Name:
            EXPECT_THROW(mission->UpdateMission(std::string("Mine")), NotImplementedError);
            break;
    }
    // Comparing whole dumps covers any dumped field, without listing the fields of each kind.
    EXPECT_EQ(DumpComponent(*mission), before);
}

// Each of the five kinds gets the two forms of update that it does not take, which makes ten rows.
INSTANTIATE_TEST_SUITE_P(
    Missions, WrongKindUpdate,
    ::testing::Values(WrongKindCase{kCoins, Update::Distance, kCoinsPartWay},
                      WrongKindCase{kCoins, Update::Name, kCoinsPartWay},
                      WrongKindCase{kTouch, Update::Distance},
                      WrongKindCase{kTouch, Update::Number},
                      WrongKindCase{kCrash, Update::Distance}, WrongKindCase{kCrash, Update::Name},
                      WrongKindCase{kDistance, Update::Number, kDistancePartWay},
                      WrongKindCase{kDistance, Update::Name, kDistancePartWay},
                      WrongKindCase{kBuy, Update::Distance}, WrongKindCase{kBuy, Update::Number}));

TEST(MissionsWrongKind, TheRefusalNamesTheMissionKind) {
    ShopMission buy;
    try {
        buy.UpdateMission(3);
        // Reached only when nothing was thrown. FAIL also returns from the test, so a missing
        // refusal cannot pass unnoticed.
        FAIL() << "a shop mission took a number";
    } catch (const NotImplementedError& e) {
        EXPECT_NE(std::string(e.what()).find("ShopMission"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace korvana
