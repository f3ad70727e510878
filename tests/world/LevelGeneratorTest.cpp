// The world's conductor: speed factor and distance over time, what the interface is told,
// the slow-down to rest with its one crash event, pause and reset in the middle of it, the
// revive, extra speed, the hangar, and how each layer is driven.
#include "world/LevelGenerator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/GUIManager.hpp"
#include "missions/MissionKinds.hpp"
#include "support/SceneText.hpp"
#include "support/TestGame.hpp"
#include "world/MovingLayer.hpp"
#include "world/ParticleLayer.hpp"
#include "world/PowerupLayer.hpp"
#include "world/ScrollingLayer.hpp"
#include "world/TorpedoLayer.hpp"

namespace korvana::testing {
namespace {

// A world with one layer of each kind (their pools empty), the hangar and the play trigger,
// the interface and the missions, and the run controller that loads the missions at start-up.
std::string WorldScene(float speedIncreaseRate) {
    return Filled(R"({"objects": [
  {"name": "World", "components": [{"type": "LevelGenerator", "guiManager": "UI",
     "missionManager": "Missions", "movingLayers": ["Rocks"], "scrollingLayers": ["Sand"],
     "torpedoLayer": "Torpedoes", "powerupLayer": "Pickups", "particleLayer": "Effects",
     "hangar": "Hangar", "playTriggerer": "Play", "speedIncreaseRate": @rate}]},
  {"name": "Rocks", "components": [{"type": "MovingLayer", "container": "Rocks"}]},
  {"name": "Torpedoes", "components": [{"type": "TorpedoLayer", "container": "Torpedoes",
     "indicatorContainer": "Torpedoes"}]},
  {"name": "Pickups", "components": [{"type": "PowerupLayer", "container": "Pickups"}]},
  {"name": "Effects", "components": [{"type": "ParticleLayer", "container": "Effects"}]},
  {"name": "Sand", "components": [{"type": "SpriteRenderer"},
     {"type": "ScrollingLayer", "mainRenderer": "Sand"}]},
  {"name": "Hangar", "position": [5, -1]},
  {"name": "Play"},
  {"name": "UI", "components": [{"type": "GUIManager"}]},
  {"name": "Crash", "components": [{"type": "CrashMission", "description": "Crash",
     "missionType": "CrashAfter", "maxDistance": -1}]},
  {"name": "Missions", "components": [{"type": "MissionManager", "guiManager": "UI",
     "levelManager": "Flow", "missions": ["Crash"]}]},
  {"name": "Flow", "components": [{"type": "LevelManager", "levelGenerator": "World",
     "guiManager": "UI", "missionManager": "Missions"}]}]})",
                  {{"@rate", speedIncreaseRate}});
}

class LevelGeneratorTest : public ::testing::Test {
  protected:
    explicit LevelGeneratorTest(float rate = 0.1f)
        : g(WorldScene(rate)),
          world(g.Get<LevelGenerator>("World")),
          gui(g.Get<GUIManager>("UI")),
          crash(g.Get<CrashMission>("Crash")) {}

    // Runs until the world is at rest after StopGeneration; returns the frames it took.
    int FramesToRest() {
        int frames = 0;
        while (world->speedMultiplier > 0 && frames < 1000) {
            g.Frame();
            ++frames;
        }
        return frames;
    }
    // Whether each layer is paused: rocks, sand, torpedoes, pickups, effects.
    std::vector<bool> LayersPaused() {
        return {g.Get<MovingLayer>("Rocks")->paused, g.Get<ScrollingLayer>("Sand")->paused,
                g.Get<TorpedoLayer>("Torpedoes")->paused, g.Get<PowerupLayer>("Pickups")->paused,
                g.Get<ParticleLayer>("Effects")->paused};
    }

    TestGame g;
    LevelGenerator* world;
    GUIManager* gui;
    CrashMission* crash;
};

struct GrowthCase {
    float rate;
    double seconds;
};

class GrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTest, FactorAndDistanceFollowTheLinearGrowth) {
    const auto [rate, t] = GetParam();
    TestGame g(WorldScene(rate));
    auto* world = g.Get<LevelGenerator>("World");
    world->StartToGenerate();
    g.Seconds(t);
    EXPECT_NEAR(world->speedMultiplier, 1 + rate * t, 1e-3);
    // 10 × (t + rate × t² / 2), up to the frame-by-frame sum (one frame's worth).
    const double expected = 10 * (t + rate * t * t / 2);
    EXPECT_NEAR(world->distance, expected, 10 * (1 + rate * t) / 60 + 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Rates, GrowthTest,
                         ::testing::Values(GrowthCase{0.1f, 10}, GrowthCase{0.5f, 4},
                                           GrowthCase{0, 3}));

TEST_F(LevelGeneratorTest, TheInterfaceGetsWholeMetresEveryFrameEvenAtRest) {
    world->StartToGenerate();
    int last = 0;
    for (int i = 0; i < 300; ++i) {
        g.Frame();
        ASSERT_EQ(gui->distanceTraveled, static_cast<int>(world->distance)) << "frame " << i;
        ASSERT_GE(gui->distanceTraveled, last) << "frame " << i;
        last = gui->distanceTraveled;
    }
    world->StopGeneration(2);
    FramesToRest();
    world->distance = 412.9f;
    g.Frame();
    EXPECT_EQ(gui->distanceTraveled, 412);
}

TEST_F(LevelGeneratorTest, TheCrashEventComesOneFrameAfterRestWithTheFinalDistance) {
    world->StartToGenerate();
    g.Seconds(3);
    world->StopGeneration(2);
    EXPECT_NEAR(FramesToRest(), 120, 2);
    EXPECT_FALSE(crash->isCompleted);
    // Only a crash at exactly this distance completes the mission now.
    crash->missionType = CrashMission::CrashMissionTypes::CrashBetween;
    crash->minDistance = crash->maxDistance = world->CurrentDistance();
    g.Frame();
    EXPECT_TRUE(crash->isCompleted);
}

TEST_F(LevelGeneratorTest, PausingWhileStoppingHoldsTheFactorAndTheCrashEventWaits) {
    world->StartToGenerate();
    g.Seconds(2);
    world->StopGeneration(2);
    g.Seconds(1);
    world->SetPauseState(true);
    const float held = world->speedMultiplier;
    EXPECT_GT(held, 0);
    g.Seconds(5);
    EXPECT_EQ(world->speedMultiplier, held);
    EXPECT_FALSE(crash->isCompleted);
    world->SetPauseState(false);
    g.Seconds(0.9);
    EXPECT_FALSE(crash->isCompleted);
    g.Seconds(0.2);
    EXPECT_EQ(world->speedMultiplier, 0);
    EXPECT_TRUE(crash->isCompleted);
}

TEST_F(LevelGeneratorTest, ResetWhileStoppingSendsNoCrashEventAndStartsAfresh) {
    world->StartToGenerate();
    g.Seconds(2);
    world->StopGeneration(2);
    g.Seconds(1);
    world->Reset();
    EXPECT_EQ(world->speedMultiplier, 1);
    EXPECT_EQ(world->distance, 0);
    EXPECT_TRUE(world->paused);
    EXPECT_TRUE(g.Object("Play").ActiveSelf());
    g.Seconds(3);
    EXPECT_FALSE(crash->isCompleted);
    EXPECT_EQ(world->speedMultiplier, 1);
}

TEST_F(LevelGeneratorTest, AfterAReviveTheCrashTimeFactorComesBackInHalfASecondAndHolds) {
    gui->inPlayMode = true;  // a mission completed in a run keeps its slot
    world->StartToGenerate();
    g.Seconds(4);
    const float atCrash = world->speedMultiplier;
    world->StopGeneration(2);
    FramesToRest();
    g.Seconds(1);
    ASSERT_TRUE(crash->isCompleted);  // the stop's own crash event
    // From here any crash event would complete the mission again; the resume must send none.
    crash->isCompleted = false;
    world->ContinueGeneration();
    g.Seconds(0.45);
    EXPECT_LT(world->speedMultiplier, atCrash);
    g.Seconds(0.1);
    EXPECT_EQ(world->speedMultiplier, atCrash);
    g.Seconds(3);
    EXPECT_EQ(world->speedMultiplier, atCrash);  // no growth for the rest of the run
    EXPECT_FALSE(crash->isCompleted);

    // An extra-speed period ending turns growth on again.
    world->StartExtraSpeed(3);
    world->EndExtraSpeed();
    g.Seconds(1);
    EXPECT_GT(world->speedMultiplier, atCrash);
}

// Extra speed taken while the world is still coming back after a revive: the boost holds for
// its whole length and then the world is at the speed it was coming back to.
TEST_F(LevelGeneratorTest, ExtraSpeedDuringTheReviveRampHoldsAndRestoresTheRampsTarget) {
    GameObject& hangar = g.Object("Hangar");
    world->StartToGenerate();
    g.Seconds(1);  // the hangar is still sliding away
    const float atCrash = world->speedMultiplier;
    world->StopGeneration(2);
    FramesToRest();
    world->ContinueGeneration();
    g.Seconds(0.25);
    ASSERT_LT(world->speedMultiplier, atCrash);  // half way back
    world->StartExtraSpeed(3);
    const float hangarX = hangar.transform().Position().x;
    g.Seconds(0.5);
    EXPECT_EQ(world->speedMultiplier, 3);
    EXPECT_LT(hangar.transform().Position().x, hangarX) << "the hangar's slide goes on";
    world->EndExtraSpeed();
    EXPECT_EQ(world->speedMultiplier, atCrash);
}

TEST_F(LevelGeneratorTest, ExtraSpeedIsAnAbsoluteFactorAndTheSavedOneComesBackExactly) {
    world->StartToGenerate();
    g.Seconds(8);  // factor 1.8 at 0.1 a second
    const float before = world->speedMultiplier;
    EXPECT_NEAR(before, 1.8f, 1e-3f);
    world->StartExtraSpeed(3);
    EXPECT_EQ(world->speedMultiplier, 3);
    // The torpedo and pickup layers hear of it at once, the others in the next frame.
    EXPECT_EQ(g.Get<TorpedoLayer>("Torpedoes")->speedMultiplier, 3);
    EXPECT_EQ(g.Get<PowerupLayer>("Pickups")->speedMultiplier, 3);
    EXPECT_NE(g.Get<MovingLayer>("Rocks")->speedMultiplier, 3);
    g.Seconds(2);
    EXPECT_EQ(world->speedMultiplier, 3);  // no growth meanwhile
    EXPECT_EQ(g.Get<MovingLayer>("Rocks")->speedMultiplier, 3);
    world->EndExtraSpeed();
    EXPECT_EQ(world->speedMultiplier, before);
}

TEST_F(LevelGeneratorTest, TorpedoAndPickupLayersKeepTheLastFactorWhileGrowthIsOff) {
    world->StartToGenerate();
    g.Seconds(2);
    const float atCrash = world->speedMultiplier;
    world->StopGeneration(2);
    g.Seconds(1);
    EXPECT_EQ(g.Get<TorpedoLayer>("Torpedoes")->speedMultiplier, atCrash);
    EXPECT_EQ(g.Get<PowerupLayer>("Pickups")->speedMultiplier, atCrash);
    // The plain, scrolling and particle layers follow the slow-down.
    EXPECT_LT(g.Get<MovingLayer>("Rocks")->speedMultiplier, atCrash);
    EXPECT_LT(g.Get<ScrollingLayer>("Sand")->speedMultiplier, atCrash);
    EXPECT_LT(g.Get<ParticleLayer>("Effects")->speedMultiplier, atCrash);
    EXPECT_FALSE(g.Get<TorpedoLayer>("Torpedoes")->canSpawn);
    EXPECT_FALSE(g.Get<PowerupLayer>("Pickups")->canSpawn);
}

TEST_F(LevelGeneratorTest, StartAndResetDriveEveryLayerAndThePlayTrigger) {
    world->StartToGenerate();
    EXPECT_FALSE(g.Object("Play").ActiveSelf());
    EXPECT_EQ(LayersPaused(), std::vector<bool>(5, false));
    world->StopGeneration(2);
    world->Reset();
    EXPECT_TRUE(g.Object("Play").ActiveSelf());
    EXPECT_EQ(LayersPaused(), std::vector<bool>(5, true));
    EXPECT_TRUE(g.Get<TorpedoLayer>("Torpedoes")->canSpawn);
    EXPECT_TRUE(g.Get<PowerupLayer>("Pickups")->canSpawn);
}

class HangarTest : public LevelGeneratorTest {
  protected:
    HangarTest() : LevelGeneratorTest(0) {}
    float HangarX() { return g.Object("Hangar").transform().Position().x; }
};

TEST_F(HangarTest, SlidesAwayHoldsInAPauseAndStandsReadyForTheNextRun) {
    world->StartToGenerate();
    g.Seconds(2);
    const float partWay = HangarX();
    EXPECT_LT(partWay, 5);
    EXPECT_GT(partWay, -30);
    world->SetPauseState(true);
    g.Seconds(1);
    EXPECT_EQ(HangarX(), partWay);
    world->SetPauseState(false);
    g.Seconds(2.8);
    EXPECT_EQ(HangarX(), -30);  // 4.75 s of running at factor 1
    EXPECT_EQ(g.Object("Hangar").transform().Position().y, -1);

    world->Reset();
    EXPECT_EQ(HangarX(), 5);
    world->StartToGenerate();
    EXPECT_EQ(world->hangarStartPosX, 5);
}

}  // namespace
}  // namespace korvana::testing
