// The ambient motion patterns: back and forth along x or y, circles in three planes.
#include "presentation/MoveParticle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestGame.hpp"

namespace korvana {
namespace {

using testing::TestGame;

constexpr float kSpeed = 2;
constexpr float kStep = kSpeed * TestGame::kDt;  // back and forth, one frame at 60 fps
constexpr float kAngle = kSpeed / 360;           // circles, one frame

// A mover under a parent away from the world origin: the motion is about the parent.
class MoverScene : public TestGame {
  public:
    MoverScene(const std::string& method, Vec3 start) {
        Load(R"({"objects": [{"name": "Parent", "position": [10, -4], "children": [
          {"name": "Dot", "position": [)" +
             std::to_string(start.x) + ", " + std::to_string(start.y) + ", " +
             std::to_string(start.z) + R"(],
           "components": [{"type": "MoveParticle", "m_MoveMethod": ")" +
             method + R"(", "m_Range": 5, "m_Speed": 2}]}]}]})");
        mover = Get<MoveParticle>("Parent/Dot");
    }
    Vec3 At() { return Object("Parent/Dot").transform().localPosition; }

    MoveParticle* mover = nullptr;
};

// Frames until the mover turns round (its direction flag flips), at most `limit`.
int FramesUntilTurn(MoverScene& g, int limit = 1000) {
    const bool direction = g.mover->m_ToggleDirectionFlag;
    for (int frames = 1; frames <= limit; ++frames) {
        g.Frame();
        if (g.mover->m_ToggleDirectionFlag != direction)
            return frames;
    }
    return -1;
}

// 10 units at 2 per second: 300 frames at 60 fps, and up to two more, as the turn before
// overshot its bound and this one may too.
constexpr int kFullSweepFrames = 300;

TEST(MoveParticleBackAndForth, LeftRightStartsWhereTheSceneHasItAndGoesLeftFirst) {
    MoverScene g("LeftRight", {0, 1, 2});
    g.Frame();
    EXPECT_NEAR(g.At().x, -kStep, 1e-5f);
    EXPECT_EQ(g.At().y, 0);
    EXPECT_EQ(g.At().z, 0);

    // About 2.5 s to -5, turning on the frame that reaches or passes it.
    EXPECT_NEAR(1 + FramesUntilTurn(g), 150, 1);
    EXPECT_LE(g.At().x, -5);
    EXPECT_GT(g.At().x, -5 - kStep - 1e-4f);
    EXPECT_NEAR(FramesUntilTurn(g), kFullSweepFrames + 1, 1);
    EXPECT_GE(g.At().x, 5);
    EXPECT_LT(g.At().x, 5 + kStep + 1e-4f);
    EXPECT_EQ(g.At().y, 0);
    EXPECT_EQ(g.At().z, 0);
}

TEST(MoveParticleBackAndForth, UpDownIsResetToTheOriginAndRisesFirst) {
    MoverScene g("UpDown", {3, 3, 3});
    g.Frame();
    EXPECT_EQ(g.At().x, 0);
    EXPECT_NEAR(g.At().y, kStep, 1e-5f);
    EXPECT_EQ(g.At().z, 0);

    EXPECT_NEAR(1 + FramesUntilTurn(g), 150, 1);
    EXPECT_GE(g.At().y, 5);
    EXPECT_NEAR(FramesUntilTurn(g), kFullSweepFrames + 1, 1);
    EXPECT_LE(g.At().y, -5);
    EXPECT_EQ(g.At().x, 0);
}

struct CircleCase {
    const char* method;
    Vec3 afterOneFrame;  // from the pattern's start at range 5
};

void PrintTo(const CircleCase& c, std::ostream* out) {
    *out << c.method;
}

class MoveParticleCircles : public ::testing::TestWithParam<CircleCase> {};

TEST_P(MoveParticleCircles, StartAtTheRangeAndTurnInTheirPlane) {
    const CircleCase& c = GetParam();
    MoverScene g(c.method, {1, 1, 1});
    g.Frame();
    EXPECT_NEAR(g.At().x, c.afterOneFrame.x, 1e-5f);
    EXPECT_NEAR(g.At().y, c.afterOneFrame.y, 1e-5f);
    EXPECT_NEAR(g.At().z, c.afterOneFrame.z, 1e-5f);
}

const float kC = 5 * std::cos(kAngle);
const float kS = 5 * std::sin(kAngle);

INSTANTIATE_TEST_SUITE_P(Presentation, MoveParticleCircles,
                         ::testing::Values(CircleCase{"CircularXY_Clockwise", {kC, kS, 0}},
                                           CircleCase{"CircularXY_CounterClockwise", {kC, -kS, 0}},
                                           CircleCase{"CircularXZ_Clockwise", {kC, 0, kS}},
                                           CircleCase{"CircularXZ_CounterClockwise", {kC, 0, -kS}},
                                           CircleCase{"CircularYZ_Clockwise", {0, -kS, kC}},
                                           CircleCase{"CircularYZ_CounterClockwise", {0, kS, kC}}));

float AngleXY(Vec3 p) {
    return std::atan2(p.y, p.x);
}

TEST(MoveParticleCircleTiming, TurnsByFrameNotBySecond) {
    MoverScene fast("CircularXY_Clockwise", {});
    MoverScene slow("CircularXY_Clockwise", {});
    fast.Seconds(1);
    slow.Seconds(1, 1.0f / 30);
    EXPECT_NEAR(AngleXY(fast.At()), 60 * kAngle, 1e-4f);
    EXPECT_NEAR(AngleXY(slow.At()), 30 * kAngle, 1e-4f);
}

TEST(MoveParticleCircleTiming, ANewRangeRestartsAtTheNewRadius) {
    MoverScene g("CircularXY_Clockwise", {});
    g.Seconds(1);
    g.mover->m_Range = 2;
    g.Frame();
    EXPECT_NEAR(g.At().x, 2 * std::cos(kAngle), 1e-5f);
    EXPECT_NEAR(g.At().y, 2 * std::sin(kAngle), 1e-5f);
    g.Seconds(1);
    EXPECT_NEAR(std::hypot(g.At().x, g.At().y), 2, 1e-4f);
}

TEST(MoveParticleCircleTiming, ANewPatternRestartsFromItsStart) {
    MoverScene g("CircularXY_Clockwise", {});
    g.Seconds(1);
    g.mover->m_MoveMethod = eMoveMethod::CircularYZ_Clockwise;
    g.Frame();
    EXPECT_NEAR(g.At().y, -kS, 1e-5f);
    EXPECT_NEAR(g.At().z, kC, 1e-5f);
}

}  // namespace
}  // namespace korvana
