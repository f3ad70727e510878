// The powerup controller: what each use does and records, extra speed against the world's
// speed factor, its pause and its end, and what Reset leaves alone.
#include "powerups/PowerupManager.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "powerups/PowerupScene.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// The method pointer lets one test body drive each use, which must therefore take no arguments and
// return nothing.
struct UseCase {
    const char* name;
    void (PowerupManager::*use)();
};
// GoogleTest prints a case's parameter through this operator, found by lookup in UseCase's own
// namespace; without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const UseCase& c) {
    return os << c.name;
}

class PowerupUseTest : public ::testing::TestWithParam<UseCase> {};

// Every use counts against the mission that asks for a run without powerups.
TEST_P(PowerupUseTest, EveryUseIsRecordedUntilReset) {
    PowerupGame g;
    // A new game must start with nothing recorded, or the check after the use would prove nothing.
    EXPECT_FALSE(g.powerups->PowerupUsed());
    (g.powerups->*GetParam().use)();
    EXPECT_TRUE(g.powerups->PowerupUsed());
    g.powerups->Reset();
    EXPECT_FALSE(g.powerups->PowerupUsed());
}

// A use left out of this table is not checked for being recorded.
INSTANTIATE_TEST_SUITE_P(Table, PowerupUseTest,
                         ::testing::Values(UseCase{"ExtraSpeed", &PowerupManager::ExtraSpeed},
                                           UseCase{"Shield", &PowerupManager::Shield},
                                           UseCase{"SonicBlast", &PowerupManager::SonicBlast},
                                           UseCase{"Revive", &PowerupManager::Revive}),
                         CaseName());

TEST(PowerupManagerTest, ShieldRaisesTheSubmarinesShield) {
    PowerupGame g;
    g.powerups->Shield();
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Shielded);
}

TEST(PowerupManagerTest, SonicBlastAndReviveBothSendTheBlastOnItsSweep) {
    for (auto use : {&PowerupManager::SonicBlast, &PowerupManager::Revive}) {
        // A new game for each use, so that a blast still active from the first cannot pass for the
        // second.
        PowerupGame g;
        (g.powerups->*use)();
        EXPECT_TRUE(g.Object("Blast").ActiveSelf());
        // At an even pace the blast would be near x = 5 after half its one-second path from -4 to
        // 14; the check asks only that it has passed 0.
        g.Seconds(0.5);
        EXPECT_GT(g.BlastAt().x, 0);
        g.Seconds(1);
        EXPECT_FALSE(g.Object("Blast").ActiveSelf());
    }
}

TEST(PowerupManagerTest, PowerupsMayBeUsedExactlyWhenTheSubmarineAllowsThem) {
    PowerupGame g;
    EXPECT_TRUE(g.powerups->CanUsePowerup());
    g.sub->powerupUsage = PowerupUsage::Disabled;
    EXPECT_FALSE(g.powerups->CanUsePowerup());
    // Usage is allowed again first, so the refusal below can come only from the player's state.
    g.sub->powerupUsage = PowerupUsage::Enabled;
    g.sub->playerState = PlayerState::Disabled;
    EXPECT_FALSE(g.powerups->CanUsePowerup());
}

// ---- extra speed

TEST(PowerupManagerTest, ExtraSpeedHoldsTheBoostAndRestoresTheExactFactor) {
    PowerupGame g;
    g.RunWorld();
    g.Seconds(1);
    const float before = g.generator->speedMultiplier;
    ASSERT_GT(before, 1.4f);
    g.powerups->ExtraSpeed();
    // The boost replaces the factor and does not multiply it: from above 1.4, tripling would give
    // more than 4.2.
    EXPECT_EQ(g.generator->speedMultiplier, 3);
    EXPECT_TRUE(g.Object("Sub/SpeedFront").ActiveSelf());
    EXPECT_FALSE(g.powerups->CanUsePowerup());
    // Just short of the two-second length. The factor is still exactly 3, so the world's growth is
    // held back meanwhile.
    g.Seconds(1.9);
    EXPECT_EQ(g.generator->speedMultiplier, 3);
    // The frame in which the boost ends leaves the factor it started from, to the bit: the
    // growth missed meanwhile is lost.
    for (int i = 0; i < 30 && g.Object("Sub/SpeedFront").ActiveSelf(); ++i)
        g.Frame();
    // The loop also gives up after 30 frames, so the end of the boost must be certain before the
    // factor is compared.
    ASSERT_FALSE(g.Object("Sub/SpeedFront").ActiveSelf());
    EXPECT_EQ(g.generator->speedMultiplier, before);
    EXPECT_TRUE(g.powerups->CanUsePowerup());
    g.Frame();
    EXPECT_GT(g.generator->speedMultiplier, before);
}

TEST(PowerupManagerTest, ExtraSpeedEndsAtTheFactorItStartedFromEvenWhenThatWasHigher) {
    PowerupGame g;
    // Above the boost's own 3, so here the boost slows the world, and its end has to raise the
    // factor again.
    g.generator->speedMultiplier = 5;
    g.powerups->ExtraSpeed();
    EXPECT_EQ(g.generator->speedMultiplier, 3);
    g.Seconds(2.1);
    EXPECT_EQ(g.generator->speedMultiplier, 5);
}

TEST(PowerupManagerTest, PauseStretchesExtraSpeed) {
    PowerupGame g;
    g.powerups->ExtraSpeed();
    g.Seconds(1);
    g.powerups->SetPauseState(true);
    g.Seconds(3);
    EXPECT_TRUE(g.Object("Sub/SpeedFront").ActiveSelf());
    g.powerups->SetPauseState(false);
    // Play time counts, not the pause: 1 + 0.9 = 1.9 s is within the two seconds, and the next 0.2
    // s brings it to 2.1.
    g.Seconds(0.9);
    EXPECT_TRUE(g.Object("Sub/SpeedFront").ActiveSelf());
    g.Seconds(0.2);
    EXPECT_FALSE(g.Object("Sub/SpeedFront").ActiveSelf());
}

TEST(PowerupManagerTest, ResetLeavesARunningBoostAndThePausedBlastAlone) {
    PowerupGame g;
    g.generator->speedMultiplier = 1.25f;
    g.powerups->ExtraSpeed();
    g.powerups->SonicBlast();
    g.powerups->SetPauseState(true);
    EXPECT_TRUE(g.blast->paused);
    g.powerups->Reset();
    // Reset lifts only the controller's own pause, so the boost can run out below while the blast
    // keeps its pause.
    EXPECT_FALSE(g.powerups->paused);
    EXPECT_TRUE(g.blast->paused);
    g.Seconds(2.1);
    EXPECT_EQ(g.generator->speedMultiplier, 1.25f);
    // A moving blast would have finished its one-second sweep by now.
    EXPECT_TRUE(g.Object("Blast").ActiveSelf());
}

TEST(PowerupManagerTest, ANonPositiveBoostLengthIsReportedAndTheBoostEndsAtOnce) {
    PowerupGame g;
    // Set after the game was built with a length of 2, so this half covers only how the boost
    // ends.
    g.powerups->extraSpeedLength = 0;
    g.generator->speedMultiplier = 1.5f;
    g.powerups->ExtraSpeed();
    g.Frames(2);
    EXPECT_EQ(g.generator->speedMultiplier, 1.5f);

    // The report needs a game built from a scene that already holds the bad length.
    SubmarineGame h({.world = R"({"name": "Powerups", "components": [{"type": "PowerupManager",
        "levelGenerator": "World", "playerManager": "Sub", "extraSpeedLength": -1}]},
        {"name": "World", "components": [{"type": "LevelGenerator"}]})"});
    bool reported = false;
    for (const auto& line : h.log.Lines())
        reported = reported || line.find("extraSpeedLength") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace korvana::testing
