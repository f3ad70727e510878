// The mission slots with the real run controller, interface and powerup controller around
// them: what a saved profile loads into, which missions are offered, how events reach the
// missions, completions, and what the slots carry between runs.
#include "missions/MissionManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionKinds.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "powerups/PowerupManager.hpp"
#include "support/CaseName.hpp"
#include "support/TestGame.hpp"

namespace korvana {
namespace {

using Slots = std::array<int, 3>;

// Keeps every write of the completion flags: each save of the mission slots makes one.
class FlagRecordingStore : public MemoryPreferencesStore {
  public:
    // Writes in order, repeats included, so that tests can count saves and not just see the last
    // value.
    std::vector<std::string> flagWrites;
    void SetString(std::string_view key, std::string_view value) override {
        if (key == "Missions")
            flagWrites.emplace_back(value);
        // The base store still gets the value, so reads and the durable state behave as without
        // the recording.
        MemoryPreferencesStore::SetString(key, value);
    }
};

// A profile's mission items as a player's store holds them.
struct StoredMissions {
    // One character per mission in scene order, where 1 means completed.
    std::string flags;
    // The index of the mission that each slot holds, or -1 for an empty slot.
    Slots slots;
    // Progress belongs to the slot, not to the mission, so it has to be dropped whenever a slot
    // gets another mission.
    Slots values{0, 0, 0};
};

// Five missions, one of each kind.
const std::vector<std::string> kOneOfEach = {
    R"({"type": "CoinMission", "description": "Collect 20 coins in a run", "requiredCoins": 20})",
    R"({"type": "DistanceMission", "description": "Travel 1000 m in all",
        "requiredDistance": 1000, "missionType": "InMultipleRun"})",
    R"({"type": "CrashMission", "description": "Crash between 100 m and 200 m",
        "missionType": "CrashBetween", "minDistance": 100, "maxDistance": 200})",
    R"({"type": "ShopMission", "description": "Buy a shield", "requiredPurchase": ["Shield"]})",
    R"({"type": "CollisionMission", "description": "Touch a sea mine",
        "requiredCollision": ["Mine"]})",
};

// The run controller loads the profile and the slots at set-up, as in the game; the
// interface shows the completion notifications.
class MissionGame {
  public:
    // The order matters: the store is filled before the document is loaded, because loading reads
    // the profile. Without stored missions the store stays empty, as for a new player.
    explicit MissionGame(const std::vector<std::string>& missions,
                         const std::optional<StoredMissions>& stored = std::nullopt)
        : game_(SceneEnvironment{GameAssets(), log, audio, services.services, store, 1}) {
        if (stored) {
            store.SetString("Missions", stored->flags);
            // The keys count from 1 while the slots count from 0, so slot 0 is stored as Mission1
            // and Mission1Data.
            for (int slot = 0; slot < 3; ++slot) {
                store.SetInt("Mission" + std::to_string(slot + 1), stored->slots[slot]);
                store.SetInt("Mission" + std::to_string(slot + 1) + "Data", stored->values[slot]);
            }
            store.Flush();
            // Forgets the write made by the seeding itself, so the list starts with what the game
            // does.
            store.flagWrites.clear();
        }
        game_.LoadDocument(Json::parse(SceneText(missions)), "missions test");
        // The objects exist only once the document is loaded, so the pointers are looked up last.
        manager = Find<MissionManager>("Missions");
        run = Find<LevelManager>("Run");
        gui = Find<GUIManager>("UI");
        powerups = Find<PowerupManager>("Powerups");
    }

    // The manager holds a pointer to the array; the copy returned here lets a test compare states
    // before and after an event.
    Slots SlotsNow() const { return *manager->missionID; }
    Slots ValuesNow() const { return *manager->missionData; }
    // Reads the store instead of the manager. The two may differ for a while, since a replacement
    // in a slot is not written at once.
    Slots StoredSlots() const { return StoredInts(""); }
    Slots StoredValues() const { return StoredInts("Data"); }
    MissionTemplate& Mission(int index) { return *manager->missions.at(index); }
    // Asks the missions themselves instead of reading the manager's string. The two can differ: a
    // string 1x1?0 goes with missions that answer 10100.
    std::string CompletedFlags() {
        std::string flags;
        for (MissionTemplate* m : manager->missions)
            flags += m->IsCompleted() ? '1' : '0';
        return flags;
    }
    // Lists the texts by label position, skipping empty labels. Nothing here clears a label, so a
    // shown notification stays in the list.
    std::vector<std::string> Notifications() {
        std::vector<std::string> shown;
        for (int i = 1; i <= 3; ++i) {
            const std::string& text = Find<Text>("UI/Note" + std::to_string(i) + "/Text")->text;
            if (!text.empty())
                shown.push_back(text);
        }
        return shown;
    }

    // These four have to stay declared before game_: members are constructed in declaration order,
    // and the game is built from them. They are also destroyed after it.
    RecordingLog log;
    RecordingAudio audio;
    RecordingServices services;
    FlagRecordingStore store;
    // Not owned: they point into the scene that game_ holds. The constructor sets all four or
    // throws.
    MissionManager* manager = nullptr;
    LevelManager* run = nullptr;
    GUIManager* gui = nullptr;
    PowerupManager* powerups = nullptr;

  private:
    // Builds two lists in step, the paths that the manager refers to and the objects themselves.
    // The position in the vector becomes both the name M0, M1 and so on and the index used by
    // slots and flags.
    static std::string SceneText(const std::vector<std::string>& missions) {
        std::string list, objects;
        for (size_t i = 0; i < missions.size(); ++i) {
            std::string name = "M" + std::to_string(i);
            // The separator goes before every entry but the first, so one mission or several give
            // valid JSON. The path starts with Missions because the objects are children of the
            // manager's object.
            list += (i ? ", " : "") + ("\"Missions/" + name + "\"");
            objects += (i ? ", " : "") +
                       ("{\"name\": \"" + name + "\", \"components\": [" + missions[i] + "]}");
        }
        return R"({"objects": [
            {"name": "Run", "components": [{"type": "LevelManager", "guiManager": "UI",
                "missionManager": "Missions", "powerupManager": "Powerups"}]},
            {"name": "Powerups", "components": [{"type": "PowerupManager", "guiManager": "UI"}]},
            {"name": "UI", "components": [{"type": "GUIManager", "levelManager": "Run",
                "missionManager": "Missions", "powerupManager": "Powerups",
                "missionNotifications": ["UI/Note1", "UI/Note2", "UI/Note3"]}],
             "children": [{"name": "Note#", "copies": 3,
                "components": [{"type": "Animator", "parameters": ["Pos1", "Pos2", "Pos3"]}],
                "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
            {"name": "Missions", "components": [{"type": "MissionManager", "guiManager": "UI",
                "levelManager": "Run", "powerupManager": "Powerups", "missions": [)" +
               list + "]}], \"children\": [" + objects + "]}]}";
    }
    // An empty suffix reads the mission indices and Data reads the progress, so both share one key
    // scheme with the seeding in the constructor.
    Slots StoredInts(const std::string& suffix) const {
        Slots out{};
        for (int slot = 0; slot < 3; ++slot)
            out[slot] = store.GetInt("Mission" + std::to_string(slot + 1) + suffix);
        return out;
    }
    template <class T>
    T* Find(const std::string& path) {
        // Both a missing object and a missing component end in the exception below, which names
        // the type and the path instead of leaving a null pointer to fail later.
        GameObject* go = game_.GetScene().Find(path);
        T* found = go ? go->GetComponent<T>() : nullptr;
        if (!found)
            throw SceneError("missions test: no " + std::string(T::kTypeName) + " at " + path);
        return found;
    }

    Game game_;
};

// ---- loading

TEST(MissionsLoad, AFreshProfileTakesTheFirstThreeMissionsAndWritesThemAtOnce) {
    MissionGame g(kOneOfEach);
    EXPECT_EQ(g.SlotsNow(), (Slots{0, 1, 2}));
    EXPECT_EQ(g.ValuesNow(), (Slots{0, 0, 0}));
    // The flags get one character for each of the five missions, not just for the three in the
    // slots.
    EXPECT_EQ(g.manager->data, "00000");
    EXPECT_EQ(g.store.GetString("Missions"), "00000");
    EXPECT_EQ(g.StoredSlots(), (Slots{0, 1, 2}));
    EXPECT_EQ(g.StoredValues(), (Slots{0, 0, 0}));
    // The slots are the profile's own arrays, not copies of them.
    EXPECT_EQ(g.manager->missionID, Profile(g.run->scene()).missionID);
    EXPECT_EQ(g.manager->GetMissionTexts(),
              (std::array<std::string, 3>{"Collect 20 coins in a run", "Travel 1000 m in all",
                                          "Crash between 100 m and 200 m"}));
    // The third is empty because a crash mission has no counter; its slot is not empty.
    EXPECT_EQ(g.manager->GetMissionStats(), (std::array<std::string, 3>{"0/20", "0/1000", ""}));
}

struct LoadCase {
    const char* name;
    StoredMissions stored;
    // Kept apart from the column below because unknown characters survive in the flags although
    // they do not count as completed.
    std::string flags;      // the manager's flags after loading
    std::string completed;  // which missions count as completed
    Slots slots;
    Slots values;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class MissionsStoredSlots : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MissionsStoredSlots, LoadIntoTheFirstMissionsNeitherCompletedNorActive) {
    const LoadCase& c = GetParam();
    // The load has to correct the slots and write the result back at once, so the same
    // expectations are checked in the manager and in the store.
    MissionGame g(kOneOfEach, c.stored);
    EXPECT_EQ(g.manager->data, c.flags);
    EXPECT_EQ(g.CompletedFlags(), c.completed);
    EXPECT_EQ(g.SlotsNow(), c.slots);
    EXPECT_EQ(g.ValuesNow(), c.values);
    EXPECT_EQ(g.store.GetString("Missions"), c.flags);
    EXPECT_EQ(g.StoredSlots(), c.slots);
    EXPECT_EQ(g.StoredValues(), c.values);
}

// With flags 10100 the missions 1, 3 and 4 are open; if slots hold 1 and 4, the empty one gets 3.
// Short flags are padded, so 10 becomes 10000 and the slots get 1, 2 and 3. Flags longer than the
// mission list discard slots and progress as well. Indices 7 and -5 lie outside 0 to 4, so those
// slots are refilled with 0 and 2 and lose their 50, while mission 1 keeps its slot and its 250.
INSTANTIATE_TEST_SUITE_P(Missions, MissionsStoredSlots,
                         ::testing::Values(LoadCase{"FreedSlotTakesFirstOpenMission",
                                                    {"10100", {-1, 3, 4}},
                                                    "10100",
                                                    "10100",
                                                    {1, 3, 4},
                                                    {0, 0, 0}},
                                           LoadCase{"SkipsOpenMissionsHeldByASlot",
                                                    {"10100", {-1, 1, 4}},
                                                    "10100",
                                                    "10100",
                                                    {3, 1, 4},
                                                    {0, 0, 0}},
                                           LoadCase{"TakesTheLastOpenOne",
                                                    {"10100", {-1, 1, 3}},
                                                    "10100",
                                                    "10100",
                                                    {4, 1, 3},
                                                    {0, 0, 0}},
                                           LoadCase{"NothingLeftLeavesTheSlotEmpty",
                                                    {"10101", {-1, 1, 3}},
                                                    "10101",
                                                    "10101",
                                                    {-1, 1, 3},
                                                    {0, 0, 0}},
                                           LoadCase{"CompletedMissionsLeaveTheirSlots",
                                                    {"10100", {0, 2, -1}, {5, 6, 0}},
                                                    "10100",
                                                    "10100",
                                                    {1, 3, 4},
                                                    {0, 0, 0}},
                                           LoadCase{"StoredProgressStaysWithItsSlot",
                                                    {"00000", {0, 1, 2}, {0, 250, 0}},
                                                    "00000",
                                                    "00000",
                                                    {0, 1, 2},
                                                    {0, 250, 0}},
                                           LoadCase{"ShortFlagsArePaddedAndKept",
                                                    {"10", {-1, -1, -1}},
                                                    "10000",
                                                    "10000",
                                                    {1, 2, 3},
                                                    {0, 0, 0}},
                                           LoadCase{"LongFlagsResetEverything",
                                                    {"1010101", {4, 3, 2}, {9, 9, 9}},
                                                    "00000",
                                                    "00000",
                                                    {0, 1, 2},
                                                    {0, 0, 0}},
                                           LoadCase{"TamperedSlotIndicesCountAsEmpty",
                                                    {"00000", {7, -5, 1}, {50, 50, 250}},
                                                    "00000",
                                                    "00000",
                                                    {0, 2, 1},
                                                    {0, 0, 250}},
                                           LoadCase{"TamperedFlagsCountAsNotCompleted",
                                                    {"1x1?0", {-1, -1, -1}},
                                                    "1x1?0",
                                                    "10100",
                                                    {1, 3, 4},
                                                    {0, 0, 0}}),
                         testing::CaseName());

TEST(MissionsLoad, AnEmptySlotShowsCompletedWithNoStatus) {
    // All five are completed, so the three slots are cleared and no open mission is left to refill
    // them.
    MissionGame g(kOneOfEach, StoredMissions{"11111", {0, 1, 2}});
    EXPECT_EQ(g.SlotsNow(), (Slots{-1, -1, -1}));
    EXPECT_EQ(g.manager->GetMissionTexts(),
              (std::array<std::string, 3>{"Completed", "Completed", "Completed"}));
    EXPECT_EQ(g.manager->GetMissionStats(), (std::array<std::string, 3>{"", "", ""}));
    // Events have to step over empty slots: -1 must not be used as an index into the missions.
    g.manager->CoinEvent(50);
    g.manager->ShopEvent("Shield");
    EXPECT_TRUE(g.Notifications().empty());
}

// The slots are the profile's: a dump shows them once loaded, and a scene cannot author them.
TEST(MissionsLoad, TheSlotsShowInADumpAndCannotBeAuthored) {
    // The 30 sits in slot 1, which holds mission 0, so the dump shows progress by slot and not by
    // mission index.
    MissionGame g(kOneOfEach, StoredMissions{"00000", {2, 0, 1}, {0, 30, 0}});
    Json dump = DumpComponent(*g.manager);
    EXPECT_EQ(dump["missionID"], Json::array({2, 0, 1}));
    EXPECT_EQ(dump["missionData"], Json::array({0, 30, 0}));
    EXPECT_EQ(dump["missions"].size(), 5u);

    EXPECT_THROW(testing::TestGame(R"({"objects": [{"name": "Missions", "components": [
                     {"type": "MissionManager", "missionID": [0, 1, 2]}]}]})"),
                 SceneError);
}

// ---- events

TEST(MissionsEvents, ReachEveryMissionOfTheirKindInSlotOrderAndNothingElse) {
    // A fresh profile puts missions 0, 1 and 2 in the slots. The fourth needs a single coin, so it
    // would complete at once if events went to missions outside them.
    MissionGame g({
        R"({"type": "CoinMission", "description": "First coins", "requiredCoins": 5})",
        R"({"type": "DistanceMission", "description": "Far", "requiredDistance": 100})",
        R"({"type": "CoinMission", "description": "Second coins", "requiredCoins": 3,
            "inOneRune": false})",
        R"({"type": "CoinMission", "description": "Waiting", "requiredCoins": 1})",
    });
    // In play mode a completed mission keeps its slot. Otherwise the first completion would free
    // slot 0 for the waiting mission during the test.
    g.gui->inPlayMode = true;
    // Loading has already saved once; clearing leaves the writes made by the events.
    g.store.flagWrites.clear();

    // 6 passes both coin thresholds, 5 and 3, so one event completes two missions.
    g.manager->CoinEvent(6);
    EXPECT_EQ(g.Notifications(), (std::vector<std::string>{"First coins", "Second coins"}));
    EXPECT_EQ(g.store.flagWrites, (std::vector<std::string>{"1000", "1010"}))
        << "one save per completion, in slot order";
    EXPECT_EQ(g.CompletedFlags(), "1010") << "the mission outside the slots is not fed";
    EXPECT_EQ(g.Mission(1).MissionStatus(), "0/100") << "a distance mission got a coin";

    // Both coin missions would pass again at 9, and nothing in the slots listens to a crash, so no
    // further save may follow.
    g.manager->CoinEvent(9);
    g.manager->CrashEvent(150);
    EXPECT_EQ(g.store.flagWrites.size(), 2u) << "completed missions take no more events";
    EXPECT_EQ(g.Mission(2).MissionStatus(), "3/3");
}

struct DistanceWiringCase {
    const char* name;
    // Pasted into the mission's JSON, so it has to be the spelling of a distance mission type that
    // the scene reader knows.
    const char* type;
    int coins;
    bool powerupUsed;
    bool completed;
};

void PrintTo(const DistanceWiringCase& c, std::ostream* out) {
    *out << c.name;
}

class MissionsDistanceEvent : public ::testing::TestWithParam<DistanceWiringCase> {};

// The run's coins and powerup use come from the run controller and the powerup controller.
TEST_P(MissionsDistanceEvent, AsksTheRunForItsCoinsAndPowerups) {
    const DistanceWiringCase& c = GetParam();
    MissionGame g({std::string(R"({"type": "DistanceMission", "description": "Far",
                   "requiredDistance": 100, "missionType": ")") +
                   c.type + "\"}"});
    // Set directly on the two controllers, because DistanceEvent receives just the metres and has
    // to fetch the rest from them.
    g.run->collectedCoins = c.coins;
    g.powerups->powerupUsed = c.powerupUsed;
    // 101 passes the threshold of 100, which leaves the coins and the powerup to decide the
    // result.
    g.manager->DistanceEvent(101);
    EXPECT_EQ(g.Mission(0).IsCompleted(), c.completed);
}

// The clean rows carry the value that the other rule forbids, a powerup for NoCoin and coins for
// NoPowerup, so swapped arguments would fail.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionsDistanceEvent,
    ::testing::Values(DistanceWiringCase{"NoCoinClean", "NoCoin", 0, true, true},
                      DistanceWiringCase{"NoCoinAfterACoin", "NoCoin", 1, false, false},
                      DistanceWiringCase{"NoPowerupClean", "NoPowerup", 4, false, true},
                      DistanceWiringCase{"NoPowerupAfterOne", "NoPowerup", 0, true, false}),
    testing::CaseName());

TEST(MissionsEvents, TheCrashAndTheCollisionReachTheirMissions) {
    // The collision mission has index 4 and would not be in the slots of a fresh profile, so the
    // slots are stored explicitly.
    MissionGame g(kOneOfEach, StoredMissions{"00000", {2, 4, 0}});
    g.gui->inPlayMode = true;
    // Two near misses first: 99 is just below the window and the name differs in one letter's
    // case.
    g.manager->CrashEvent(99);
    g.manager->CollisionEvent("mine");
    EXPECT_EQ(g.CompletedFlags(), "00000");
    // 200 is the upper end of the window, which is included.
    g.manager->CrashEvent(200);
    g.manager->CollisionEvent("Mine");
    EXPECT_EQ(g.CompletedFlags(), "00101");
    EXPECT_EQ(g.Notifications(),
              (std::vector<std::string>{"Crash between 100 m and 200 m", "Touch a sea mine"}));
}

// ---- completion and replacement

TEST(MissionsCompletion, AShopMissionLeavesItsSlotAtOnceOutsideARun) {
    // Slot 0 holds the shop mission, index 3, and play mode is off, as when the player visits the
    // shop between runs.
    MissionGame g(kOneOfEach, StoredMissions{"00000", {3, 0, 1}});
    g.manager->ShopEvent("Shield");
    EXPECT_TRUE(g.log.Contains("Shield"));
    EXPECT_EQ(g.Notifications(), (std::vector<std::string>{"Buy a shield"}));
    EXPECT_EQ(g.manager->data, "00010");
    // Missions 0 and 1 are held by the other slots and 3 is now completed, so 2 is the first open
    // one.
    EXPECT_EQ(g.SlotsNow(), (Slots{2, 0, 1}));
    EXPECT_EQ(g.manager->GetMissionTexts()[0], "Crash between 100 m and 200 m");
    // The replacement is written by the next save or load, not here.
    EXPECT_EQ(g.StoredSlots(), (Slots{3, 0, 1}));
    // The flags, by contrast, are saved at the completion itself, so a completion is not lost even
    // if no later save follows.
    EXPECT_EQ(g.store.GetString("Missions"), "00010");
}

TEST(MissionsCompletion, InARunTheCompletedMissionStaysUntilTheNextLoad) {
    MissionGame g(kOneOfEach, StoredMissions{"00000", {3, 0, 1}});
    g.gui->inPlayMode = true;
    g.manager->ShopEvent("Shield");
    EXPECT_EQ(g.manager->data, "00010");
    // The slot still shows the finished mission, so the player can see during the run what was
    // achieved.
    EXPECT_EQ(g.SlotsNow(), (Slots{3, 0, 1}));
    EXPECT_EQ(g.manager->GetMissionTexts()[0], "Buy a shield");
    EXPECT_EQ(g.manager->GetMissionStats()[0], "");

    // Ending the run saves and loads the profile, which clears the completed mission out of slot
    // 0, gives it mission 2 and writes the change.
    g.run->LevelEnded();
    EXPECT_EQ(g.SlotsNow(), (Slots{2, 0, 1}));
    EXPECT_EQ(g.StoredSlots(), (Slots{2, 0, 1}));
}

// ---- carrying progress between runs

struct CarriedProgress {
    int coins;
    int metres;
};

// Coins over runs in slot 0, metres over runs in slot 1.
const std::vector<std::string> kCounting = {
    R"({"type": "CoinMission", "description": "Collect 100 coins in all",
        "requiredCoins": 100, "inOneRune": false})",
    R"({"type": "DistanceMission", "description": "Travel 1000 m in all",
        "requiredDistance": 1000, "missionType": "InMultipleRun"})",
    R"({"type": "CoinMission", "description": "Collect 20 coins in a run", "requiredCoins": 20})",
};

// Coins go through the run controller, which counts them and tells the missions. The metres are
// the total of the run and go straight to the manager. The caller has to have a run under way.
void PlayRun(MissionGame& g, int coins, int metres) {
    for (int i = 0; i < coins; ++i)
        g.run->CoinCollected({0, 0});
    g.manager->DistanceEvent(metres);
}

// Reads the progress of slots 0 and 1 from the store, so the comparisons see what a save wrote and
// not what the missions hold in memory.
CarriedProgress Stored(MissionGame& g) {
    return {g.store.GetInt("Mission1Data"), g.store.GetInt("Mission2Data")};
}

// EXPECT_EQ needs this to compare two results as one value.
bool operator==(const CarriedProgress& a, const CarriedProgress& b) {
    return a.coins == b.coins && a.metres == b.metres;
}

void PrintTo(const CarriedProgress& p, std::ostream* out) {
    *out << p.coins << " coins, " << p.metres << " m";
}

TEST(MissionsCarryOver, EachRunCountsOnceAcrossRetriesAndQuits) {
    MissionGame g(kCounting);
    g.gui->inPlayMode = true;
    g.run->StartLevel();
    PlayRun(g, 5, 40);
    // Slot 2 holds the one-run mission, which reports 0 although five coins have just been
    // collected.
    EXPECT_EQ(g.ValuesNow()[2], 0);
    g.run->LevelEnded();
    // The run is added to an empty start: 0 + 5 coins and 0 + 40 metres.
    EXPECT_EQ(Stored(g), (CarriedProgress{5, 40}));
    EXPECT_EQ(g.StoredValues()[2], 0) << "a one-run mission carries nothing";

    g.run->Restart();  // from the finish screen, before the next run's first coin
    EXPECT_EQ(Stored(g), (CarriedProgress{5, 40}));
    g.run->Restart();  // from the pause menu, again before any coin
    EXPECT_EQ(Stored(g), (CarriedProgress{5, 40}));
    g.run->QuitToMain();
    EXPECT_EQ(Stored(g), (CarriedProgress{5, 40}));

    // A run that is left before anything was collected still passes through a save, which must add
    // nothing.
    g.run->StartLevel();
    g.run->QuitToMain();
    EXPECT_EQ(Stored(g), (CarriedProgress{5, 40}));

    g.run->StartLevel();
    PlayRun(g, 3, 10);
    // Without an end of the run in between, Restart itself has to save it: 5 + 3 = 8 coins and 40
    // + 10 = 50 metres.
    g.run->Restart();  // mid-run: the run so far counts once
    EXPECT_EQ(Stored(g), (CarriedProgress{8, 50}));
    // Restart has already begun a new run, so no StartLevel is needed. It adds 2 coins and 5
    // metres: 8 + 2 = 10 and 50 + 5 = 55.
    PlayRun(g, 2, 5);
    g.run->QuitToMain();
    EXPECT_EQ(Stored(g), (CarriedProgress{10, 55}));
    EXPECT_EQ(g.manager->GetMissionStats()[0], "10/100");
    EXPECT_EQ(g.manager->GetMissionStats()[1], "55/1000");
}

// The world at rest after a crash goes on reporting the run's distance under the finish
// screen; that run is stored once, whichever way the player leaves the screen.
TEST(MissionsCarryOver, TheDistanceReportedAfterTheRunEndedCountsNoMore) {
    // The two ways to leave the finish screen, as pointers to members, so both get the same steps.
    const std::vector<std::pair<const char*, void (LevelManager::*)()>> exits = {
        {"retry", &LevelManager::Restart}, {"home", &LevelManager::QuitToMain}};
    for (const auto& [how, leave] : exits) {
        SCOPED_TRACE(how);
        // A new game for each exit, so the second does not start from the metres stored by the
        // first.
        MissionGame g(kCounting);
        g.gui->inPlayMode = true;
        g.run->StartLevel();
        PlayRun(g, 0, 82);
        g.run->LevelEnded();
        // LevelEnded has already stored these 82 metres. Taking the report as a new run would give
        // 82 + 82 = 164.
        g.manager->DistanceEvent(82);  // the world at rest, frame after frame
        g.manager->DistanceEvent(82);
        EXPECT_EQ(g.manager->GetMissionStats()[1], "82/1000");
        (g.run->*leave)();
        EXPECT_EQ(Stored(g).metres, 82);
        // The next run counts again from its own start.
        g.run->StartLevel();
        // 82 + 10 = 92 shows that the reports are ignored only until the next run starts.
        g.manager->DistanceEvent(10);
        g.run->QuitToMain();
        EXPECT_EQ(Stored(g).metres, 92);
    }
}

// A mission that takes a completed one's slot at the end of a run waits for a run of its own.
TEST(MissionsCompletion, AMissionGivenAtTheRunsEndIsNotCompletedByThatRun) {
    // The threshold of 0 lets one coin complete the first mission. The fourth, waiting outside the
    // slots, asks for 50 m in a run, which the run below exceeds with 82 m.
    MissionGame g({
        R"({"type": "CoinMission", "description": "Collect a coin in a run", "requiredCoins": 0})",
        R"({"type": "CoinMission", "description": "Collect 100 coins in all",
            "requiredCoins": 100, "inOneRune": false})",
        R"({"type": "CoinMission", "description": "Collect 50 coins in a run",
            "requiredCoins": 50})",
        R"({"type": "DistanceMission", "description": "Travel 50 m in a run",
            "requiredDistance": 50})",
    });
    g.gui->inPlayMode = true;
    g.run->StartLevel();
    PlayRun(g, 1, 82);
    g.run->LevelEnded();
    // The checks below mean nothing unless the waiting mission really took slot 0, so the test
    // stops here if it did not.
    ASSERT_EQ(g.SlotsNow()[0], 3);
    // Repeats the distance of the finished run to the mission that has just arrived. 82 is past
    // its 50, so it stays open only if the report is held back.
    g.manager->DistanceEvent(82);
    EXPECT_FALSE(g.Mission(3).IsCompleted());
    EXPECT_EQ(g.manager->data, "1000");
    // The single notification belongs to the mission completed during the run; the newcomer must
    // not add one.
    EXPECT_EQ(g.Notifications(), std::vector<std::string>{"Collect a coin in a run"});
}

}  // namespace
}  // namespace korvana
