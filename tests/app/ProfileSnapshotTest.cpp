// The profile a replay starts from: what each key held when the game first looked at it,
// whatever the game wrote afterwards.
#include <gtest/gtest.h>

#include "app/ProfileSnapshot.hpp"
#include "platform/MemoryPreferencesStore.hpp"

namespace korvana::testing {
namespace {

TEST(ProfileSnapshotTest, KeepsWhatEachKeyHeldWhenFirstLookedAt) {
    MemoryPreferencesStore store;
    store.SetInt("Coin ammount", 700);
    store.SetString("Missions", "0110");
    store.SetInt("Shield", 2);
    store.SetInt("Revive", 1);
    ProfileSnapshot profile(store);

    EXPECT_EQ(profile.GetInt("Coin ammount"), 700);
    profile.SetInt("Coin ammount", 900);  // the game spends and earns
    EXPECT_EQ(profile.GetInt("Coin ammount"), 900);
    EXPECT_EQ(profile.GetString("Missions"), "0110");
    EXPECT_TRUE(profile.HasKey("Shield"));  // asked about first, read later
    EXPECT_EQ(profile.GetInt("Shield"), 2);
    profile.SetInt("Revive", 5);  // written before it was ever read: its old value never mattered
    EXPECT_FALSE(profile.HasKey("Best Distance"));
    EXPECT_EQ(profile.GetInt("Sonic Wave"), 0);

    EXPECT_EQ(profile.Found(), Json::parse(R"({"Coin ammount": 700, "Missions": "0110",
                                               "Shield": 2})"));
    EXPECT_EQ(store.GetInt("Coin ammount"), 900) << "every call goes through to the store";
}

TEST(ProfileSnapshotTest, AKeyOnlyAskedAboutIsKeptAsThere) {
    MemoryPreferencesStore store;
    store.SetInt("Skin ID", 3);
    ProfileSnapshot profile(store);
    EXPECT_TRUE(profile.HasKey("Skin ID"));
    profile.SetInt("Skin ID", 1);
    EXPECT_EQ(profile.GetInt("Skin ID"), 1);
    // A replay's store has the key (with some value), so the game takes the same branch.
    EXPECT_EQ(profile.Found(), Json::parse(R"({"Skin ID": 0})"));
}

}  // namespace
}  // namespace korvana::testing
