// The submarine meeting the world: coins, obstacles and pickups through real contacts, the
// shield and its grace, the revive, the hull looks, extra speed and when powerups may be used.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "submarine/SubmarineScene.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// The submarine in a run, with a coin, two rocks of one group, a torpedo with its flame, a
// shield pickup with its trail and a piece of weed of no known tag, all waiting out of reach.
class PlayerContactsTest : public ::testing::Test {
  protected:
    static SubmarineGameOptions World() {
        return {.world = R"(
  {"prefab": "Element", "name": "Coin", "tag": "Coin"},
  {"name": "Group", "position": [50, 0], "children": [
     {"prefab": "Element", "name": "Rock", "tag": "Obstacle"},
     {"prefab": "Element", "name": "Reef", "tag": "Obstacle"}]},
  {"prefab": "Element", "name": "Torpedo", "tag": "Obstacle", "children": [{"name": "TorpedoFire"}]},
  {"prefab": "Element", "name": "Shield", "tag": "Powerup", "children": [{"name": "Trail"}]},
  {"prefab": "Element", "name": "Weed", "tag": "Weed"})"};
    }

    PlayerContactsTest() : g(World()) {
        g.sub->EnableSubmarine();
        g.Seconds(1);  // past the entry move
    }

    // Puts the named elements on the submarine and lets one frame's contacts happen.
    void Meet(std::initializer_list<const char*> names) {
        for (const char* name : names)
            g.Bring(name);
        g.Frame();
    }

    SubmarineGame g;
};

TEST_F(PlayerContactsTest, ACoinIsCountedConsumedAndHeard) {
    Meet({"Coin"});
    EXPECT_EQ(g.run->CollectedCoins(), 1);
    EXPECT_TRUE(Consumed(g.Object("Coin")));
    EXPECT_TRUE(g.Object("Coin").ActiveSelf());
    EXPECT_EQ(g.AudibleEffect(), "sfx_coin");
}

TEST_F(PlayerContactsTest, CoinsAreTakenWhileSinkingAndAfterTheCrash) {
    for (PlayerStatus status : {PlayerStatus::Sinking, PlayerStatus::Crashed}) {
        SubmarineGame h(World());
        h.sub->playerStatus = status;
        h.sub->playerState = PlayerState::Disabled;
        h.Bring("Coin");
        h.Frame();
        EXPECT_EQ(h.run->CollectedCoins(), 1) << static_cast<int>(status);
    }
}

TEST_F(PlayerContactsTest, AnObstacleMetWhileVulnerableWrecksTheSubmarine) {
    g.sub->playerStatus = PlayerStatus::MovinUp;
    g.Frame();
    ASSERT_TRUE(g.Get<ClipPlayer>("Sub/Fan")->IsPlaying("fan"));
    Meet({"Group/Rock"});
    EXPECT_TRUE(Consumed(g.Object("Group/Rock")));
    EXPECT_EQ(g.AudibleEffect(), "sfx_explosion");
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Sinking);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    EXPECT_EQ(g.sub->powerupUsage, PowerupUsage::Disabled);
    EXPECT_EQ(g.HullName(), "sub0_wreck");
    EXPECT_FALSE(g.Get<ParticleEffect>("Sub/Bubbles")->IsPlaying());
    EXPECT_FALSE(g.Get<ClipPlayer>("Sub/Fan")->IsPlaying("fan"));
    EXPECT_FALSE(g.Object("Sub/Rotor").ActiveSelf());
}

TEST_F(PlayerContactsTest, AnObstacleMetWhileHarmlessIsDestroyedAndHeardButDoesNoHarm) {
    g.sub->playerVulnerability = PlayerVulnerability::Disabled;
    Meet({"Group/Rock"});
    EXPECT_TRUE(Consumed(g.Object("Group/Rock")));
    EXPECT_EQ(g.Plays("sfx_explosion"), 1);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(g.HullName(), "sub0_hull");
    EXPECT_EQ(g.sub->powerupUsage, PowerupUsage::Enabled);
}

TEST_F(PlayerContactsTest, AHitTorpedoLosesItsFlameEvenAgainstTheShield) {
    g.sub->RaiseShield();
    Meet({"Torpedo"});
    EXPECT_TRUE(Consumed(g.Object("Torpedo")));
    EXPECT_FALSE(g.Object("Torpedo/TorpedoFire").ActiveSelf());
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
}

TEST_F(PlayerContactsTest, TwoObstaclesInOneFrameWhileShieldedBreakOnlyTheShield) {
    g.sub->RaiseShield();
    g.Seconds(0.5);
    ASSERT_EQ(g.Object("Sub/Shield").transform().localScale.x, 1);
    Meet({"Group/Rock", "Group/Reef"});
    EXPECT_TRUE(Consumed(g.Object("Group/Rock")));
    EXPECT_TRUE(Consumed(g.Object("Group/Reef")));
    EXPECT_EQ(g.Plays("sfx_explosion"), 2);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    EXPECT_TRUE(g.Get<PolygonCollider2D>("Sub")->enabled);
    EXPECT_FALSE(g.Get<CircleCollider2D>("Sub")->enabled);
    g.Seconds(0.5);
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.x, 0);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

// One effect channel: the coin is met first (it comes first in the scene), and the
// explosion met in the same frame cuts it off.
TEST_F(PlayerContactsTest, ACoinAndAnObstacleInOneFrameLeaveOnlyTheExplosionAudible) {
    g.sub->playerVulnerability = PlayerVulnerability::Disabled;
    Meet({"Coin", "Group/Rock"});
    EXPECT_EQ(g.Plays("sfx_coin"), 1);
    EXPECT_EQ(g.Plays("sfx_explosion"), 1);
    EXPECT_EQ(g.AudibleEffect(), "sfx_explosion");
}

TEST_F(PlayerContactsTest, APickupIsConsumedLosesItsTrailAndIsHeard) {
    Meet({"Shield"});
    EXPECT_TRUE(Consumed(g.Object("Shield")));
    EXPECT_FALSE(g.Object("Shield/Trail").ActiveSelf());
    EXPECT_EQ(g.AudibleEffect(), "sfx_pickup");
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

TEST_F(PlayerContactsTest, ObjectsOfAnyOtherTagAreIgnored) {
    Meet({"Weed"});
    EXPECT_FALSE(Consumed(g.Object("Weed")));
    EXPECT_EQ(g.AudibleEffect(), "");
}

// ---- shield and grace

TEST_F(PlayerContactsTest, RaisingTheShieldSwapsTheCollidersAndGrowsTheBubble) {
    g.sub->RaiseShield();
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Shielded);
    EXPECT_FALSE(g.Get<PolygonCollider2D>("Sub")->enabled);
    EXPECT_TRUE(g.Get<CircleCollider2D>("Sub")->enabled);
    g.Seconds(0.5);
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.x, 1);
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.y, 1);
    // Raised again while up: still shielded, nothing else changes.
    g.sub->RaiseShield();
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Shielded);
}

TEST_F(PlayerContactsTest, TheGraceLastsAboutAThirdOfASecondOfPlay) {
    g.sub->CollapseShield();
    g.Seconds(0.25);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    g.Seconds(0.1);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

TEST_F(PlayerContactsTest, AShieldRaisedDuringTheGraceIsOverriddenWhenTheGraceEnds) {
    g.sub->CollapseShield();
    g.Seconds(0.1);
    g.sub->RaiseShield();
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Shielded);
    g.Seconds(0.3);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

TEST_F(PlayerContactsTest, PausingStretchesTheGrace) {
    g.sub->CollapseShield();
    g.Seconds(0.1);
    g.sub->SetPauseState(true);
    g.Seconds(2);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    g.sub->SetPauseState(false);
    g.Seconds(0.15);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    g.Seconds(0.1);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

// ---- extra speed

TEST_F(PlayerContactsTest, ExtraSpeedMakesTheSubmarineHarmlessThenGivesAGrace) {
    g.sub->RaiseShield();
    g.sub->ActivateExtraSpeed();
    EXPECT_TRUE(g.Object("Sub/SpeedFront").ActiveSelf());
    EXPECT_TRUE(g.Object("Sub/SpeedTail").ActiveSelf());
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    EXPECT_FALSE(g.sub->CanUsePowerup());
    g.Seconds(1);
    g.sub->DisableExtraSpeed();
    EXPECT_FALSE(g.Object("Sub/SpeedFront").ActiveSelf());
    EXPECT_FALSE(g.Object("Sub/SpeedTail").ActiveSelf());
    EXPECT_TRUE(g.sub->CanUsePowerup());
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    g.Seconds(0.5);
    // The shield raised before the boost is gone.
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.x, 0);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
}

// ---- revive

TEST_F(PlayerContactsTest, TheReviveLiftsTheWreckBackAndReturnsPowerupsAfterASecond) {
    g.sub->distanceToMin = 3;
    g.sub->playerStatus = PlayerStatus::MovinUp;
    Meet({"Group/Rock"});
    for (int i = 0; i < 600 && g.sub->playerStatus != PlayerStatus::Crashed; ++i)
        g.Frame();
    ASSERT_EQ(g.sub->playerStatus, PlayerStatus::Crashed);
    ASSERT_LT(g.Height(), kBottom - 0.6f);

    g.sub->Revive();
    EXPECT_EQ(g.HullName(), "sub0_hull");
    EXPECT_EQ(g.Tilt(), 0);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Revive")->IsPlaying());
    EXPECT_TRUE(g.Get<ClipPlayer>("Sub/Fan")->IsPlaying("fan"));
    g.Seconds(0.45);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Crashed);
    g.Seconds(0.1);
    EXPECT_FLOAT_EQ(g.Height(), kBottom);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(g.sub->playerState, PlayerState::Enabled);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Bubbles")->IsPlaying());
    EXPECT_FALSE(g.sub->CanUsePowerup());
    g.Seconds(0.5);
    EXPECT_TRUE(g.sub->CanUsePowerup());
}

// ---- when powerups may be used

TEST_F(PlayerContactsTest, PowerupsAreRefusedWhilePausedWreckedAndBetweenRuns) {
    EXPECT_TRUE(g.sub->CanUsePowerup());
    g.sub->SetPauseState(true);
    EXPECT_FALSE(g.sub->CanUsePowerup());
    g.sub->SetPauseState(false);
    EXPECT_TRUE(g.sub->CanUsePowerup());
    Meet({"Group/Rock"});
    EXPECT_FALSE(g.sub->CanUsePowerup());
    g.sub->Reset();
    EXPECT_FALSE(g.sub->CanUsePowerup());
}

// ---- hull looks

struct SkinCase {
    const char* name;
    PlayerStatus status;
    const char* expectedHull;
};
std::ostream& operator<<(std::ostream& os, const SkinCase& c) {
    return os << c.name;
}

class PlayerSkinTest : public ::testing::TestWithParam<SkinCase> {};

TEST_P(PlayerSkinTest, ChangeSkinShowsTheNewHullUnlessCrashed) {
    SubmarineGame g;
    g.sub->playerStatus = GetParam().status;
    if (GetParam().status == PlayerStatus::Crashed)
        g.Get<SpriteRenderer>("Sub")->sprite = GameAssets().FindSprite("sub0_wreck");
    g.sub->ChangeSkin(2);
    EXPECT_EQ(g.HullName(), GetParam().expectedHull);
    EXPECT_EQ(g.sub->currentSkinID, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerSkinTest,
                         ::testing::Values(SkinCase{"Idle", PlayerStatus::Idle, "sub2_hull"},
                                           SkinCase{"Climbing", PlayerStatus::MovinUp, "sub2_hull"},
                                           SkinCase{"Sinking", PlayerStatus::Sinking, "sub2_hull"},
                                           SkinCase{"CrashedKeepsTheWreck", PlayerStatus::Crashed,
                                                    "sub0_wreck"}),
                         CaseName());

TEST(PlayerSkinChangeTest, TheNewSkinOfACrashedWreckShowsFromTheNextReset) {
    SubmarineGame g;
    g.sub->playerStatus = PlayerStatus::Crashed;
    g.sub->ChangeSkin(1);
    g.sub->Reset();
    EXPECT_EQ(g.HullName(), "sub1_hull");
}

struct StoredSkinCase {
    int stored;
    const char* hull;
    bool fan, rotor;
    bool reported;  // a line in the developer log about a bad id
};

class PlayerStoredSkinTest : public ::testing::TestWithParam<StoredSkinCase> {};

// A tampered profile may hold any number: it shows submarine 0 rather than reading past the
// sprites.
TEST_P(PlayerStoredSkinTest, TheProfilesSubmarineIsShownAtStart) {
    const StoredSkinCase& c = GetParam();
    SubmarineGame g({.skinId = c.stored});
    EXPECT_EQ(g.sub->currentSkinID, c.stored);
    EXPECT_EQ(g.HullName(), c.hull);
    EXPECT_EQ(g.Object("Sub/Fan").ActiveSelf(), c.fan);
    EXPECT_EQ(g.Object("Sub/Rotor").ActiveSelf(), c.rotor);
    bool reported = false;
    for (const auto& line : g.log.Lines())
        reported = reported || line.find("not one of the scene's submarines") != std::string::npos;
    EXPECT_EQ(reported, c.reported);

    // Neither a run, a wreck nor a revive reads past the sprites either.
    g.sub->EnableSubmarine();
    g.sub->playerStatus = PlayerStatus::MovinUp;
    g.Frame();
    EXPECT_EQ(g.Object("Sub/Rotor").ActiveSelf(), c.rotor);
    g.sub->ChangeSkin(c.stored);
    EXPECT_EQ(g.HullName(), c.hull);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerStoredSkinTest,
                         ::testing::Values(StoredSkinCase{0, "sub0_hull", true, false, false},
                                           StoredSkinCase{1, "sub1_hull", false, true, false},
                                           StoredSkinCase{2, "sub2_hull", false, false, false},
                                           StoredSkinCase{3, "sub0_hull", true, false, true},
                                           StoredSkinCase{7, "sub0_hull", true, false, true},
                                           StoredSkinCase{-1, "sub0_hull", true, false, true}));

}  // namespace
}  // namespace korvana::testing
