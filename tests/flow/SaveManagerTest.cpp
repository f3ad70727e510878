// The profile: first launch, profiles from older versions of the game, the mission slots and
// what survives a crash, both in memory and in a real save file across processes.
#include "flow/SaveManager.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "platform/Log.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

using Ints = std::map<std::string, int>;

// These strings are looked up in the store exactly as written, so the spelling of "Coin ammount"
// has to match what saved profiles hold.
const char* const kProfileKeys[] = {"Coin ammount",    "Best Distance",  "Extra Speed",  "Shield",
                                    "Sonic Wave",      "Revive",         "AudioEnabled", "Skin ID",
                                    "Skin 2 Unlocked", "Skin 3 Unlocked"};
// Kept apart from the profile keys because they follow another rule: writing missions leaves them
// pending until something else flushes the store.
const char* const kMissionKeys[] = {"Mission1",     "Mission2",     "Mission3", "Mission1Data",
                                    "Mission2Data", "Mission3Data", "Missions"};

// Puts the fields under their store keys, so the profile in memory and the store can be compared
// with the same kind of map.
Ints Fields(const SaveManager& profile) {
    return {{"Coin ammount", profile.coinAmmount},      {"Best Distance", profile.bestDistance},
            {"Extra Speed", profile.extraSpeed},        {"Shield", profile.shield},
            {"Sonic Wave", profile.sonicWave},          {"Revive", profile.revive},
            {"AudioEnabled", profile.audioEnabled},     {"Skin ID", profile.currentSkinID},
            {"Skin 2 Unlocked", profile.skin2Unlocked}, {"Skin 3 Unlocked", profile.skin3Unlocked}};
}

Ints DurableProfile(const MemoryPreferencesStore& store) {
    Ints durable;
    for (const char* key : kProfileKeys) {
        // An absent key is left out instead of being entered as 0. That lets a comparison tell
        // "never written" from "written as 0", which the CoinsWithoutSound case depends on.
        if (auto value = store.DurableInt(key))
            durable[key] = *value;
    }
    return durable;
}

// What LoadData() gives an empty store. A SaveManager that has not loaded anything holds the same
// values in its fields, which the SaveData test relies on.
const Ints kNewPlayer = {{"Coin ammount", 1500}, {"Best Distance", 0}, {"Extra Speed", 0},
                         {"Shield", 0},          {"Sonic Wave", 0},    {"Revive", 0},
                         {"AudioEnabled", 1},    {"Skin ID", 0},       {"Skin 2 Unlocked", 0},
                         {"Skin 3 Unlocked", 0}};

// fields and durable are listed separately because they can differ: a value may read as 0 in the
// profile without being written to the store.
struct LoadCase {
    const char* name;
    Ints saved;    // what the player's store held, flushed
    Ints fields;   // the profile after LoadData()
    Ints durable;  // the store after LoadData()
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadDataTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadDataTest, LoadsWhatIsThereAndWritesWhatIsMissing) {
    MemoryPreferencesStore store;
    for (const auto& [key, value] : GetParam().saved)
        store.SetInt(key, value);
    // Flushed so that the saved values count as durable whether or not LoadData() writes anything
    // itself.
    store.Flush();
    SaveManager profile(store);
    profile.LoadData();
    EXPECT_EQ(Fields(profile), GetParam().fields);
    // No SaveData() comes before this, so keys that were missing have to be made durable by
    // LoadData() alone.
    EXPECT_EQ(DurableProfile(store), GetParam().durable);
}

// Each of the seven values differs from a new player's, AudioEnabled included, so a default
// written over any of them would show.
const Ints kSevenKeyProfile = {{"Coin ammount", 4200}, {"Best Distance", 1337}, {"Extra Speed", 2},
                               {"Shield", 3},          {"Sonic Wave", 1},       {"Revive", 4},
                               {"AudioEnabled", 0}};
// Takes base by value, so the shared constants stay unchanged. Entries in more replace those with
// the same key or are added: giving kNewPlayer 30 coins and sound 0 changes two of its ten
// entries.
Ints With(Ints base, const Ints& more) {
    for (const auto& [key, value] : more)
        base[key] = value;
    return base;
}

// The seven older keys stand or fall as a group, with the coins as the sign that a profile exists,
// while each skin key is filled in on its own. In SecondSkinButNotTheThird just "Skin 3 Unlocked"
// is missing, so just that key is added, as 0.
INSTANTIATE_TEST_SUITE_P(
    Profiles, LoadDataTest,
    ::testing::Values(
        LoadCase{"FirstLaunch", {}, kNewPlayer, kNewPlayer},
        LoadCase{"SevenKeysFromTheFirstRelease", kSevenKeyProfile,
                 With(kSevenKeyProfile,
                      {{"Skin ID", 0}, {"Skin 2 Unlocked", 0}, {"Skin 3 Unlocked", 0}}),
                 With(kSevenKeyProfile,
                      {{"Skin ID", 0}, {"Skin 2 Unlocked", 0}, {"Skin 3 Unlocked", 0}})},
        LoadCase{"SecondSkinButNotTheThird",
                 With(kSevenKeyProfile, {{"Skin ID", 1}, {"Skin 2 Unlocked", 1}}),
                 With(kSevenKeyProfile,
                      {{"Skin ID", 1}, {"Skin 2 Unlocked", 1}, {"Skin 3 Unlocked", 0}}),
                 With(kSevenKeyProfile,
                      {{"Skin ID", 1}, {"Skin 2 Unlocked", 1}, {"Skin 3 Unlocked", 0}})},
        // Coins alone mark a profile as existing: the rest of its group reads 0, so sound
        // is off, and nothing of that group is written back.
        LoadCase{
            "CoinsWithoutSound",
            {{"Coin ammount", 30}},
            With(kNewPlayer, {{"Coin ammount", 30}, {"AudioEnabled", 0}}),
            {{"Coin ammount", 30}, {"Skin ID", 0}, {"Skin 2 Unlocked", 0}, {"Skin 3 Unlocked", 0}}},
        LoadCase{"CompleteProfile",
                 With(kSevenKeyProfile,
                      {{"Skin ID", 2}, {"Skin 2 Unlocked", 1}, {"Skin 3 Unlocked", 1}}),
                 With(kSevenKeyProfile,
                      {{"Skin ID", 2}, {"Skin 2 Unlocked", 1}, {"Skin 3 Unlocked", 1}}),
                 With(kSevenKeyProfile,
                      {{"Skin ID", 2}, {"Skin 2 Unlocked", 1}, {"Skin 3 Unlocked", 1}})}),
    testing::CaseName());

class SaveManagerTest : public ::testing::Test {
  protected:
    // Has to be declared before profile_, which is constructed from it; members are built in the
    // order of declaration.
    MemoryPreferencesStore store_;
    SaveManager profile_{store_};
};

TEST_F(SaveManagerTest, MissingSkinKeysAreWrittenFromTheFields) {
    store_.SetInt("Coin ammount", 10);
    store_.Flush();
    // Set before loading, because a missing skin key is written with whatever the field holds at
    // that moment. Fields left alone would give 0 for both.
    profile_.currentSkinID = 2;
    profile_.skin3Unlocked = 1;
    profile_.LoadData();
    EXPECT_EQ(store_.DurableInt("Skin ID"), 2);
    EXPECT_EQ(store_.DurableInt("Skin 3 Unlocked"), 1);
}

TEST_F(SaveManagerTest, SaveDataFlushesEveryFieldAndPendingMissions) {
    // Provides the slot arrays, so that one slot can be edited through the missionID pointer.
    profile_.LoadMissionData();
    (*profile_.missionID)[1] = 8;
    profile_.SaveMissionData();
    profile_.coinAmmount = 77;
    profile_.skin2Unlocked = 1;
    profile_.SaveData();
    // LoadData() was not called, so everything except the two changed fields comes from the
    // initial field values.
    EXPECT_EQ(DurableProfile(store_),
              With(kNewPlayer, {{"Coin ammount", 77}, {"Skin 2 Unlocked", 1}}));
    EXPECT_EQ(store_.DurableInt("Mission2"), 8);
}

TEST_F(SaveManagerTest, FirstLaunchSetsMissionSlotsWithoutMakingThemDurable) {
    profile_.LoadData();
    // Runs after LoadData(), whose flush is then already over. In the opposite order that flush
    // would take the new mission keys along and make them durable.
    profile_.LoadMissionData();
    EXPECT_EQ(*profile_.missionID, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(*profile_.missionData, (std::array<int, 3>{0, 0, 0}));
    for (const char* key : kMissionKeys) {
        // HasKey() also sees pending values and HasDurableKey() only flushed ones; together they
        // show that the key was written but not flushed.
        EXPECT_TRUE(store_.HasKey(key)) << key;
        EXPECT_FALSE(store_.HasDurableKey(key)) << key;
    }
    EXPECT_EQ(store_.GetInt("Mission3"), -1);
    EXPECT_EQ(store_.GetString("Missions"), "");
}

TEST_F(SaveManagerTest, MissionsLoadAsStoredWithAbsentSlotsReadingZero) {
    store_.SetString("Missions", "3|7|1");
    store_.SetInt("Mission1", 4);
    store_.SetInt("Mission3", 9);
    store_.SetInt("Mission1Data", 120);
    store_.SetInt("Mission3Data", 5);
    store_.Flush();
    profile_.LoadMissionData();
    EXPECT_EQ(profile_.missionDataString, "3|7|1");
    // Mission2 reads 0 here, not the -1 of a first launch, because other mission data exists and
    // the empty slot is taken as stored.
    EXPECT_EQ(*profile_.missionID, (std::array<int, 3>{4, 0, 9}));
    EXPECT_EQ(*profile_.missionData, (std::array<int, 3>{120, 0, 5}));
}

TEST_F(SaveManagerTest, UnflushedMissionsAreLostInACrash) {
    profile_.LoadData();
    profile_.LoadMissionData();
    // Flushes the first-launch slots, so the crash below has a durable -1 to fall back to instead
    // of a missing key.
    profile_.SaveData();
    (*profile_.missionID) = {5, 6, 7};
    profile_.missionDataString = "5|6|7";
    profile_.SaveMissionData();
    // The pending 5 is readable from the store before the crash, so its loss afterwards is due to
    // the missing flush and not to a write that never happened.
    EXPECT_EQ(store_.GetInt("Mission1"), 5);
    store_.SimulateCrash();
    EXPECT_EQ(store_.DurableInt("Mission1"), -1);
    EXPECT_EQ(store_.DurableString("Missions"), "");
}

TEST_F(SaveManagerTest, MissionSlotsAreFreshArraysSoOldHoldersKeepTheirView) {
    profile_.LoadMissionData();
    // Copies the pointer, not the array: until the reset, the 3 written through heldIDs is in the
    // profile's own slots as well.
    const auto heldIDs = profile_.missionID;
    (*heldIDs)[0] = 3;
    profile_.missionData->fill(40);
    profile_.missionDataString = "3";

    profile_.ResetMissions();
    EXPECT_NE(profile_.missionID, heldIDs);
    EXPECT_EQ((*heldIDs)[0], 3);
    EXPECT_EQ(*profile_.missionID, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(*profile_.missionData, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(profile_.missionDataString, "");
    // The reset reaches the store too, but only as pending values, so a crash right after it would
    // bring back whatever was last flushed.
    EXPECT_EQ(store_.GetInt("Mission1"), -1);
    EXPECT_EQ(store_.GetInt("Mission1Data"), 0);
    EXPECT_FALSE(store_.HasDurableKey("Mission1"));

    // Holding the old array keeps it alive, so the new one cannot land at the same address and
    // make the two pointers compare equal.
    const auto beforeLoad = profile_.missionID;
    profile_.LoadMissionData();
    EXPECT_NE(profile_.missionID, beforeLoad);
}

// How a child process playing the game ends.
enum class Ending { Exit, Killed };

// Runs `play` in a child process that ends as told, without running any exit handlers, the
// way a crash would; returns whether it ended that way.
::testing::AssertionResult RunChild(const std::function<void()>& play, Ending ending) {
    // The child gets a copy of this process's memory. A failed expectation inside play would be
    // recorded in that copy and lost, so the checks belong in the parent, after the child has
    // ended.
    const pid_t child = fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        play();
        // play() has returned by now, so its locals, the store among them, are already destroyed
        // under either ending. The test therefore also requires that destroying a store does not
        // flush it. SIGKILL cannot be caught, so _exit is not reached.
        if (ending == Ending::Killed)
            kill(getpid(), SIGKILL);
        // Unlike exit(), this skips the exit handlers and static destructors copied from the
        // parent, and keeps the child from carrying on with the remaining tests.
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "no child";
    // The signal number means something only if the child was signalled, and the exit code only if
    // it exited, so the kind of ending is tested first. A child that aborts inside play fails
    // under both endings.
    const bool asTold = ending == Ending::Killed
                            ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                            : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (asTold)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "child ended with status " << status;
}

void PrintTo(Ending ending, std::ostream* out) {
    *out << (ending == Ending::Exit ? "exits" : "is killed");
}

class SaveFileAcrossProcesses : public ::testing::TestWithParam<Ending> {
  protected:
    testing::ScratchFolder folder_;
    RecordingLog log_;
};

TEST_P(SaveFileAcrossProcesses, FlushedProfileSurvivesAndUnflushedMissionsDoNot) {
    const auto file = folder_.SaveFile();
    // RunChild() waits for the child, so the file is not opened here until the other process is
    // gone. If the child did not end as told, there is nothing worth reading and the test stops.
    ASSERT_TRUE(RunChild(
        [&] {
            // Lines logged in the child stay in its memory, so log_ in the parent covers only the
            // reopening.
            RecordingLog log;
            auto store = SqlitePreferencesStore::Open(file, log);
            SaveManager profile(*store);
            profile.LoadData();
            profile.LoadMissionData();
            profile.coinAmmount = 2345;
            profile.bestDistance = 678;
            profile.shield = 2;
            profile.audioEnabled = 0;
            profile.skin3Unlocked = 1;
            *profile.missionID = {1, 2, 3};
            *profile.missionData = {10, 20, 30};
            profile.missionDataString = "1|2|3";
            // Comes before SaveData(), whose flush carries the pending missions along. Swapped, 1,
            // 2 and 3 would still be pending when the process ends.
            profile.SaveMissionData();
            profile.SaveData();
            // The next run changes the missions and is cut short before anything flushes.
            *profile.missionID = {7, 8, 9};
            profile.missionDataString = "7|8|9";
            profile.SaveMissionData();
            // Goes straight to the store, past the coinAmmount field, and is not flushed: the
            // parent must find 2345 coins, not 1.
            profile.Store().SetInt("Coin ammount", 1);
        },
        GetParam()));

    auto store = SqlitePreferencesStore::Open(file, log_);
    // Open() hands back a pointer to a base type. The cast makes sure that what follows is read
    // from the SQLite file and not from some other kind of store.
    ASSERT_NE(dynamic_cast<SqlitePreferencesStore*>(store.get()), nullptr);
    SaveManager profile(*store);
    profile.LoadData();
    profile.LoadMissionData();
    EXPECT_EQ(Fields(profile), With(kNewPlayer, {{"Coin ammount", 2345},
                                                 {"Best Distance", 678},
                                                 {"Shield", 2},
                                                 {"AudioEnabled", 0},
                                                 {"Skin 3 Unlocked", 1}}));
    EXPECT_EQ(*profile.missionID, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(*profile.missionData, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(profile.missionDataString, "1|2|3");
    // Picking up the file again, even after a kill, must not give the store anything to report.
    EXPECT_TRUE(log_.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, SaveFileAcrossProcesses,
                         ::testing::Values(Ending::Exit, Ending::Killed),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             // GoogleTest allows no spaces in test names, so the "is killed" used
                             // for printing cannot serve here.
                             return info.param == Ending::Exit ? "Exits" : "IsKilled";
                         });

}  // namespace
}  // namespace korvana
