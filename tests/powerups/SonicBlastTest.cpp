// The sonic blast: its sweep along the fixed path, pause, what it destroys, the group it
// clears at the end, and the silence in which it does so.
#include "powerups/SonicBlast.hpp"

#include <gtest/gtest.h>

#include <string>

#include "powerups/PowerupScene.hpp"

namespace korvana::testing {
namespace {

// Two groups of rocks, each with one rock on the blast's path and one and a coin above it (at
// places relative to the group), a coin on the path, and a wave of two torpedoes, one of
// them on the path.
const char* const kField = R"(
  {"name": "Near", "position": [2, 0], "children": [
     {"prefab": "Element", "name": "Rock", "tag": "Obstacle", "position": [0, 0]},
     {"prefab": "Element", "name": "High", "tag": "Obstacle", "position": [0, 10]},
     {"prefab": "Element", "name": "Coin", "tag": "Coin", "position": [0, 10]}]},
  {"name": "Far", "position": [8, 0], "children": [
     {"prefab": "Element", "name": "Rock", "tag": "Obstacle", "position": [0, 0]},
     {"prefab": "Element", "name": "High", "tag": "Obstacle", "position": [0, 10]},
     {"prefab": "Element", "name": "Coin", "tag": "Coin", "position": [0, 10]}]},
  {"prefab": "Element", "name": "PathCoin", "tag": "Coin", "position": [5, 0]},
  {"name": "Wave", "children": [
     {"prefab": "Element", "name": "Torpedo", "tag": "Obstacle", "position": [11, 0],
      "children": [{"name": "TorpedoFire"}]},
     {"prefab": "Element", "name": "Torpedo", "tag": "Obstacle", "position": [11, 10],
      "children": [{"name": "TorpedoFire"}]}]})";

class SonicBlastTest : public ::testing::Test {
  protected:
    SonicBlastTest() : g(kField) {}

    // Runs the sweep to its end (or a limit) and returns the number of frames it took.
    int Sweep() {
        g.powerups->SonicBlast();
        int frames = 0;
        while (g.Object("Blast").ActiveSelf() && frames < 600) {
            g.Frame();
            ++frames;
        }
        return frames;
    }
    GameObject& Torpedo(int index) { return *g.Object("Wave").Children()[index]; }

    PowerupGame g;
};

TEST_F(SonicBlastTest, TheBlastSweepsItsPathOnceAndRestsAtTheStart) {
    g.powerups->SonicBlast();
    float lastX = g.BlastAt().x;
    bool reachedEnd = false;
    for (int i = 0; i < 120 && g.Object("Blast").ActiveSelf(); ++i) {
        g.Frame();
        if (!g.Object("Blast").ActiveSelf())
            break;
        EXPECT_GE(g.BlastAt().x, lastX);
        EXPECT_EQ(g.BlastAt().y, 0);
        lastX = g.BlastAt().x;
        reachedEnd = reachedEnd || g.BlastAt() == Vec2{14, 0};
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_FALSE(g.Object("Blast").ActiveSelf());
    EXPECT_EQ(g.Object("Blast").transform().Position(), (Vec3{-4, 0, 0}));
}

TEST_F(SonicBlastTest, APauseFreezesTheSweepWhereItIs) {
    g.powerups->SonicBlast();
    g.Seconds(0.3);
    g.powerups->SetPauseState(true);
    const Vec2 at = g.BlastAt();
    g.Seconds(2);
    EXPECT_EQ(g.BlastAt(), at);
    EXPECT_TRUE(g.Object("Blast").ActiveSelf());
    g.powerups->SetPauseState(false);
    g.Seconds(0.8);
    EXPECT_FALSE(g.Object("Blast").ActiveSelf());
}

TEST_F(SonicBlastTest, ABlastPausedWhenTheRunIsLeftStaysFrozenUntilTheNextResume) {
    g.powerups->SonicBlast();
    g.Seconds(0.3);
    g.powerups->SetPauseState(true);
    g.powerups->Reset();
    const Vec2 at = g.BlastAt();
    g.Seconds(2);
    EXPECT_EQ(g.BlastAt(), at);
    g.powerups->SetPauseState(false);
    g.Seconds(1);
    EXPECT_FALSE(g.Object("Blast").ActiveSelf());
}

TEST_F(SonicBlastTest, ObstaclesOnThePathAreDestroyedSilentlyAndTheLastGroupIsCleared) {
    Sweep();
    EXPECT_TRUE(Consumed(g.Object("Near/Rock")));
    EXPECT_TRUE(Consumed(g.Object("Far/Rock")));
    // Only the group of the last rock hit loses its other obstacles; coins stay.
    EXPECT_FALSE(Consumed(g.Object("Near/High")));
    EXPECT_TRUE(Consumed(g.Object("Far/High")));
    EXPECT_FALSE(Consumed(g.Object("Far/Coin")));
    EXPECT_FALSE(Consumed(g.Object("PathCoin")));
    EXPECT_TRUE(Consumed(Torpedo(0)));
    EXPECT_FALSE(g.Object("Wave").Children()[0]->Find("TorpedoFire")->ActiveSelf());
    EXPECT_FALSE(Consumed(Torpedo(1)));
    // Nothing heard, nothing reported, and the submarine untouched.
    EXPECT_EQ(g.AudibleEffect(), "");
    EXPECT_EQ(g.run->CollectedCoins(), 0);
    EXPECT_EQ(g.sub->playerStatus, PlayerStatus::Idle);
}

TEST_F(SonicBlastTest, TheLastGroupIsClearedEvenAfterItLeftTheScreen) {
    g.powerups->SonicBlast();
    for (int i = 0; i < 120 && !Consumed(g.Object("Far/Rock")); ++i)
        g.Frame();
    ASSERT_TRUE(Consumed(g.Object("Far/Rock")));
    g.Object("Far").transform().SetPosition({-40, 0, 0});
    while (g.Object("Blast").ActiveSelf())
        g.Frame();
    EXPECT_TRUE(Consumed(g.Object("Far/High")));
}

TEST(SonicBlastOnlyTorpedoesTest, ASweepThatHitsOnlyTorpedoesClearsNoGroup) {
    PowerupGame g(R"({"name": "Wave", "children": [
     {"prefab": "Element", "name": "Torpedo", "tag": "Obstacle", "position": [6, 0],
      "children": [{"name": "TorpedoFire"}]},
     {"prefab": "Element", "name": "Torpedo", "tag": "Obstacle", "position": [6, 10],
      "children": [{"name": "TorpedoFire"}]}]})");
    g.powerups->SonicBlast();
    for (int i = 0; i < 120 && g.Object("Blast").ActiveSelf(); ++i)
        g.Frame();
    EXPECT_EQ(g.blast->lastObstacle, nullptr);
    EXPECT_TRUE(Consumed(*g.Object("Wave").Children()[0]));
    EXPECT_FALSE(Consumed(*g.Object("Wave").Children()[1]));
    EXPECT_TRUE(g.Object("Wave").Children()[1]->Find("TorpedoFire")->ActiveSelf());
}

TEST_F(SonicBlastTest, EachSweepStartsWithoutARememberedGroup) {
    Sweep();
    ASSERT_NE(g.blast->lastObstacle, nullptr);
    g.powerups->SonicBlast();
    EXPECT_EQ(g.blast->lastObstacle, nullptr);
}

}  // namespace
}  // namespace korvana::testing
