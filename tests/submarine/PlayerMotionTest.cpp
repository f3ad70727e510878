// The submarine's motion: the pointer states, the soft edges of the band, the tilt, the
// sinking wreck and its one report, pause, reset and the entry move of a run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "submarine/SubmarineScene.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

constexpr float kDt = TestGame::kDt;
constexpr float kFloor = kBottom - 0.8f;  // where the wreck comes to rest
constexpr float kUnset = -999;            // newSpeed before a frame, to see whether a rule ran
constexpr float kStep = kClimb * kDt;     // speed gained or lost in one moving frame

// ---- pointer states

struct InputCase {
    const char* name;
    PlayerStatus from;
    std::vector<bool> events;  // true: pointer down, false: pointer up
    PlayerStatus expected;
};
std::ostream& operator<<(std::ostream& os, const InputCase& c) {
    return os << c.name;
}

class PlayerInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(PlayerInputTest, PointerEventsSetTheStatus) {
    SubmarineGame g;
    g.sub->playerStatus = GetParam().from;
    for (bool down : GetParam().events)
        g.sub->UpdateInput(down);
    EXPECT_EQ(g.sub->playerStatus, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInputTest,
    ::testing::Values(
        InputCase{"IdlePressClimbs", PlayerStatus::Idle, {true}, PlayerStatus::MovinUp},
        InputCase{"IdleReleaseClimbsToo", PlayerStatus::Idle, {false}, PlayerStatus::MovinUp},
        InputCase{
            "ClimbingPressKeepsClimbing", PlayerStatus::MovinUp, {true}, PlayerStatus::MovinUp},
        InputCase{"ClimbingReleaseDives", PlayerStatus::MovinUp, {false}, PlayerStatus::MovingDown},
        InputCase{"DivingPressClimbs", PlayerStatus::MovingDown, {true}, PlayerStatus::MovinUp},
        InputCase{
            "DivingReleaseClimbsToo", PlayerStatus::MovingDown, {false}, PlayerStatus::MovinUp},
        InputCase{"TwoFingersPressPressReleaseRelease",
                  PlayerStatus::Idle,
                  {true, true, false, false},
                  PlayerStatus::MovinUp},
        InputCase{
            "OneFingerPressRelease", PlayerStatus::Idle, {true, false}, PlayerStatus::MovingDown},
        InputCase{"SinkingIgnoresPress", PlayerStatus::Sinking, {true}, PlayerStatus::Sinking},
        InputCase{"SinkingIgnoresRelease", PlayerStatus::Sinking, {false}, PlayerStatus::Sinking},
        InputCase{"CrashedIgnoresPress", PlayerStatus::Crashed, {true}, PlayerStatus::Crashed},
        InputCase{"CrashedIgnoresRelease", PlayerStatus::Crashed, {false}, PlayerStatus::Crashed}),
    CaseName());

// ---- one moving frame against the soft edges

struct EdgeCase {
    const char* name;
    float top, bottom;  // the band
    PlayerStatus status;
    float y, speed;
    float expectedSpeed;
    float expectedBound;  // newSpeed after the frame: kUnset where no edge rule ran
};
std::ostream& operator<<(std::ostream& os, const EdgeCase& c) {
    return os << c.name;
}

class PlayerEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PlayerEdgeTest, OneFrameOfMovement) {
    const EdgeCase& c = GetParam();
    SubmarineGame g({.fields = Filled(R"({"minDepth": @top, "maxDepth": @bottom})",
                                      {{"@top", c.top}, {"@bottom", c.bottom}})});
    g.Moving(c.status, c.y, c.speed);
    g.sub->newSpeed = kUnset;
    g.Frame();
    EXPECT_FLOAT_EQ(g.sub->speed, c.expectedSpeed);
    EXPECT_FLOAT_EQ(g.sub->newSpeed, c.expectedBound);
    EXPECT_FLOAT_EQ(g.sub->distanceToMin, c.top - c.y);
    EXPECT_FLOAT_EQ(g.sub->distanceToMax, c.y - c.bottom);
    EXPECT_FLOAT_EQ(g.Height(), c.y + c.expectedSpeed * kDt);
    EXPECT_FLOAT_EQ(g.Tilt(), c.expectedSpeed * kTilt / kClimb);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerEdgeTest,
    ::testing::Values(
        // Exactly one edge width from the top or the bottom is still the free interior.
        EdgeCase{"ExactlyAnEdgeBelowTheTop", 3, -3, PlayerStatus::MovinUp, 2, 20, 20 + kStep,
                 kUnset},
        EdgeCase{"ExactlyAnEdgeAboveTheBottom", 3, -3, PlayerStatus::MovingDown, -2, -20,
                 -20 - kStep, kUnset},
        EdgeCase{"ClimbingIntoTheTopEdge", 3, -3, PlayerStatus::MovinUp, 2.5f, 20, 6, 6},
        EdgeCase{"SlowClimbUnderTheTopRamp", 3, -3, PlayerStatus::MovinUp, 2.5f, 1, 1 + kStep, 6},
        EdgeCase{"DivingIntoTheBottomEdge", 3, -3, PlayerStatus::MovingDown, -2.5f, -20, -6, -6},
        EdgeCase{"DivingNearTheTopStillCapsTheRise", 3, -3, PlayerStatus::MovingDown, 2.5f, 20, 6,
                 6},
        EdgeCase{"ClimbingNearTheBottomStillBrakesTheDive", 3, -3, PlayerStatus::MovinUp, -2.5f,
                 -20, -6, -6},
        // Outside the band the ramp turns round and pushes back in, against the pointer.
        EdgeCase{"AboveTheBandPushedDownWhileClimbing", 3, -3, PlayerStatus::MovinUp, 3.5f, 0, -6,
                 -6},
        EdgeCase{"BelowTheBandPushedUpWhileDiving", 3, -3, PlayerStatus::MovingDown, -3.5f, 0, 6,
                 6},
        // A band narrower than two edges: the climb obeys only the top, the dive the bottom.
        EdgeCase{"NarrowBandClimbObeysTheTop", 0.5f, -0.5f, PlayerStatus::MovinUp, 0, 10, 6, 6},
        EdgeCase{"NarrowBandDiveObeysTheBottom", 0.5f, -0.5f, PlayerStatus::MovingDown, 0, -10, -6,
                 -6}),
    CaseName());

TEST(PlayerMotionTest, HeldPointerKeepsSpeedAndTiltGrowingInTheInterior) {
    SubmarineGame g({.fields = R"({"minDepth": 100, "maxDepth": -100})"});
    g.Moving(PlayerStatus::MovinUp, 0, 0);
    g.Seconds(1.5);
    EXPECT_NEAR(g.sub->speed, 1.5f * kClimb, 0.01f);
    EXPECT_GT(g.Tilt(), kTilt);
    EXPECT_FLOAT_EQ(g.Tilt(), g.sub->speed * kTilt / kClimb);
}

TEST(PlayerMotionTest, IdleAndDisabledSubmarineStaysStill) {
    SubmarineGame g;
    g.sub->EnableSubmarine();
    g.Seconds(1);  // the entry move is over
    const float y = g.Height();
    g.Seconds(1);
    EXPECT_EQ(g.Height(), y);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);

    g.Moving(PlayerStatus::MovinUp, 0, 5);
    g.sub->playerState = PlayerState::Disabled;
    g.Frames(10);
    EXPECT_EQ(g.Height(), 0);
    EXPECT_EQ(g.sub->speed, 5);
}

TEST(PlayerMotionTest, PauseFreezesTheSubmarineAndKeepsItsStatus) {
    SubmarineGame g;
    g.Moving(PlayerStatus::MovinUp, 0, 0);
    g.Get<ParticleEffect>("Sub/Bubbles")->Play();
    g.Frames(5);
    g.sub->SetPauseState(true);
    const float y = g.Height();
    const float speed = g.sub->speed;
    g.Frames(30);
    EXPECT_EQ(g.Height(), y);
    EXPECT_EQ(g.sub->speed, speed);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::MovinUp);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Bubbles")->IsPaused());

    g.sub->SetPauseState(false);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Bubbles")->IsPlaying());
    g.Frame();
    EXPECT_GT(g.Height(), y);
}

// ---- the sinking wreck

// Sinks from `y` until the wreck settles (or a limit), recording each frame's starting height.
struct SinkRecord {
    std::vector<float> startHeights;
    std::vector<bool> smokeAfter;
    int settledFrame = -1;
};

SinkRecord SinkFrom(SubmarineGame& g, float y, float speed) {
    g.Moving(PlayerStatus::Sinking, y, speed);
    SinkRecord r;
    for (int i = 0; i < 600 && r.settledFrame < 0; ++i) {
        r.startHeights.push_back(g.Height());
        g.Frame();
        r.smokeAfter.push_back(g.Get<ParticleEffect>("Sub/Smoke")->EmissionEnabled());
        if (g.sub->playerStatus == PlayerStatus::Crashed)
            r.settledFrame = i;
    }
    return r;
}

TEST(PlayerSinkTest, TheWreckSettlesJustAboveTheFloorAndStopsTheRunOnce) {
    SubmarineGame g;
    g.sub->distanceToMin = 3;  // last moving frame in the middle of the band
    const SinkRecord r = SinkFrom(g, 0, 0);
    ASSERT_GE(r.settledFrame, 1);
    const float settledAt = r.startHeights[r.settledFrame];
    EXPECT_LE(settledAt - kFloor, 0.1f);
    EXPECT_GT(r.startHeights[r.settledFrame - 1] - kFloor, 0.1f);
    // Nothing moves in the settling frame.
    EXPECT_EQ(g.Height(), settledAt);
    EXPECT_EQ(g.LogCount("Crashed"), 1);

    g.Seconds(3);
    EXPECT_EQ(g.LogCount("Crashed"), 1);
    EXPECT_EQ(g.Height(), settledAt);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Crashed);
}

TEST(PlayerSinkTest, SmokeStartsInTheFirstFrameBeginningBelowAQuarterAndStopsTwoSecondsAfter) {
    SubmarineGame g;
    g.sub->distanceToMin = 3;
    const SinkRecord r = SinkFrom(g, 0, 0);
    ASSERT_GE(r.settledFrame, 1);
    bool seenLow = false;
    for (int i = 0; i < r.settledFrame; ++i) {
        seenLow = seenLow || r.startHeights[i] - kFloor < 0.25f;
        EXPECT_EQ(r.smokeAfter[i], seenLow) << "frame " << i;
    }
    EXPECT_TRUE(seenLow);

    g.Seconds(1.9);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Smoke")->EmissionEnabled());
    g.Seconds(0.2);
    EXPECT_FALSE(g.Get<ParticleEffect>("Sub/Smoke")->EmissionEnabled());
}

TEST(PlayerSinkTest, TheWreckAcceleratesDownAtSixTenthsAndBrakesNearTheFloor) {
    SubmarineGame g;
    g.sub->distanceToMin = 3;
    g.Moving(PlayerStatus::Sinking, 0, 0);
    g.Frame();
    EXPECT_FLOAT_EQ(g.sub->speed, -0.6f * kStep);

    // Close to the floor the dive may be no faster than 2a times the height above it.
    g.Moving(PlayerStatus::Sinking, kFloor + 0.3f, -50);
    const float y = g.Height();
    g.Frame();
    EXPECT_FLOAT_EQ(g.sub->speed, 2 * kClimb * (kFloor - y));
    EXPECT_FLOAT_EQ(g.sub->newSpeed, g.sub->speed);
}

TEST(PlayerSinkTest, TheTopRuleUsesTheDistanceOfTheLastMovingFrame) {
    SubmarineGame g;
    // The last moving frame was near the top; the wreck is now deep in the band.
    g.Moving(PlayerStatus::MovinUp, 2.5f, 0);
    g.Frame();
    ASSERT_LT(g.sub->distanceToMin, kEdge);
    g.Moving(PlayerStatus::Sinking, 0, 100);
    g.Frame();
    EXPECT_FLOAT_EQ(g.sub->newSpeed, kClimb * kTop / kEdge);
    EXPECT_FLOAT_EQ(g.sub->speed, kClimb * kTop / kEdge - 0.6f * kStep);

    // The other way round: a wreck near the top after a last moving frame deep down is free.
    SubmarineGame h;
    h.Moving(PlayerStatus::MovinUp, 0, 0);
    h.Frame();
    h.Moving(PlayerStatus::Sinking, 2.5f, 100);
    h.sub->newSpeed = kUnset;
    h.Frame();
    EXPECT_EQ(h.sub->newSpeed, kUnset);
    EXPECT_FLOAT_EQ(h.sub->speed, 100 - 0.6f * kStep);
}

TEST(PlayerSinkTest, ANewRunStartsWithTheSpeedThePreviousOneStoppedWith) {
    SubmarineGame g;
    g.sub->distanceToMin = 3;
    SinkFrom(g, 0, 0);
    const float speed = g.sub->speed;
    ASSERT_NE(speed, 0);
    g.sub->Reset();
    g.sub->EnableSubmarine();
    EXPECT_EQ(g.sub->speed, speed);
}

// ---- reset and the start of a run

TEST(PlayerMotionTest, ResetPutsTheSubmarineBackFlatAtItsStartWithZeroDepth) {
    SubmarineGame g;
    EXPECT_EQ(g.sub->startingPos, (Vec2{-5, 0}));
    g.Moving(PlayerStatus::MovinUp, 1, 6);
    g.Frames(5);
    ASSERT_NE(g.Tilt(), 0);
    g.sub->Reset();
    EXPECT_EQ(g.Object("Sub").transform().Position(), (Vec3{-5, 0, 0}));
    EXPECT_EQ(g.Object("Sub").transform().localEulerAngles, (Vec3{0, 0, 0}));
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(g.sub->playerState, PlayerState::Disabled);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Disabled);
    EXPECT_EQ(g.sub->powerupUsage, PowerupUsage::Disabled);
}

TEST(PlayerMotionTest, EnableSubmarineMovesItInToItsRunningPlace) {
    SubmarineGame g;
    g.sub->EnableSubmarine();
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(g.sub->playerState, PlayerState::Enabled);
    EXPECT_EQ(g.sub->playerVulnerability, PlayerVulnerability::Enabled);
    EXPECT_EQ(g.sub->powerupUsage, PowerupUsage::Enabled);
    EXPECT_TRUE(g.Get<ParticleEffect>("Sub/Bubbles")->IsPlaying());
    g.Seconds(0.6);
    const Vec3 p = g.Object("Sub").transform().Position();
    EXPECT_EQ((Vec2{p.x, p.y}), (Vec2{-5, 0} + Vec2{0.4f, 0.2f}));
}

TEST(PlayerMotionTest, AClimbDuringTheEntryMoveTakesHoldOnlyWhenTheMoveEnds) {
    SubmarineGame g;
    g.sub->EnableSubmarine();
    g.sub->UpdateInput(true);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::MovinUp);
    float last = g.Height();
    // The move writes the height on its line every frame, whatever the climb added.
    for (int i = 0; i < 25; ++i) {
        g.Frame();
        EXPECT_GE(g.Height(), last);
        EXPECT_LE(g.Height(), 0.2f + 1e-6f);
        last = g.Height();
    }
    g.Seconds(0.25);
    // Then the climb goes on from the end of the move, with the speed gathered meanwhile.
    EXPECT_GT(g.Height(), 0.2f + 0.1f);
    EXPECT_GT(g.sub->speed, 0.7f * kClimb * 0.5f);
}

}  // namespace
}  // namespace korvana::testing
