// The run controller with its real neighbours: the start-up that everyone else relies on,
// what a run stores (and what quitting forfeits), the crash with its screenshot and crash
// screen, the revive, contacts turned into effects and mission events, and the pointer relay.
#include "flow/LevelManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "flow/InputManager.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionKinds.hpp"
#include "missions/MissionManager.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/CaseName.hpp"
#include "support/TestGame.hpp"
#include "world/LevelGenerator.hpp"
#include "world/ParticleLayer.hpp"

namespace korvana::testing {
namespace {

// The run with every neighbour the run controller calls; the interface's best-distance label
// is its child "Best".
const char* const kRunScene = R"({"objects": [
  {"name": "Flow", "components": [{"type": "LevelManager", "playerManager": "Sub",
     "guiManager": "UI", "levelGenerator": "World", "missionManager": "Missions",
     "powerupManager": "Powerups"}]},
  {"name": "Sub", "components": [{"type": "PlayerManager", "levelManager": "Flow",
     "guiManager": "UI"}]},
  {"name": "Touch", "components": [{"type": "InputManager", "playerManager": "Sub"}]},
  {"name": "World", "components": [{"type": "LevelGenerator", "guiManager": "UI",
     "missionManager": "Missions", "particleLayer": "Effects", "speedIncreaseRate": 0}]},
  {"name": "Effects", "components": [{"type": "ParticleLayer", "container": "Effects/Ready"}],
   "children": [{"name": "Ready", "children": [
     {"name": "CoinParticle", "active": false, "components": [{"type": "ParticleEffect"}]},
     {"name": "ExplosionParticle", "active": false,
      "components": [{"type": "ParticleEffect"}]}]}]},
  {"name": "Powerups", "components": [{"type": "PowerupManager", "levelGenerator": "World",
     "guiManager": "UI", "playerManager": "Sub"}]},
  {"name": "UI", "components": [{"type": "GUIManager", "levelManager": "Flow",
     "missionManager": "Missions", "playerManager": "Sub", "powerupManager": "Powerups",
     "hangarDistanceText": "UI/Best"}],
   "children": [{"name": "Best", "components": [{"type": "WorldText"}]}]},
  {"name": "Coins", "components": [{"type": "CoinMission", "description": "First coin",
     "requiredCoins": 0}]},
  {"name": "Shield", "components": [{"type": "CollisionMission",
     "description": "Take a shield", "requiredCollision": ["Shield"]}]},
  {"name": "Rock", "components": [{"type": "CollisionMission", "description": "Hit a rock",
     "requiredCollision": ["Rock"]}]},
  {"name": "Missions", "components": [{"type": "MissionManager", "guiManager": "UI",
     "levelManager": "Flow", "powerupManager": "Powerups",
     "missions": ["Coins", "Shield", "Rock"]}]}]})";

// flow and world stay null until Launch() has loaded the scene, so each test launches before it
// touches them.
class LevelManagerTest : public ::testing::Test {
  protected:
    // A player whose saved profile holds `best` metres and `coins` coins.
    void Launch(int best = 0, int coins = 1500) {
        // The values go in before Load() because the profile is read while the scene starts. The
        // flush makes them the durable baseline, which is what the quitting test finds again as
        // 1000 coins and 100 metres.
        g.store.SetInt("Best Distance", best);
        g.store.SetInt("Coin ammount", coins);
        g.store.Flush();
        g.Load(kRunScene);
        flow = g.Get<LevelManager>("Flow");
        world = g.Get<LevelGenerator>("World");
    }
    // Reads what has been flushed, not what is merely pending, so a check through it fails when a
    // save stops at memory.
    std::optional<int> Durable(const char* key) { return g.store.DurableInt(key); }

    TestGame g;
    LevelManager* flow = nullptr;
    LevelGenerator* world = nullptr;
};

// The stored 412 and 777 differ from a new player's 0 and 1500, so defaults cannot pass for loaded
// values.
TEST_F(LevelManagerTest, StartUpLoadsTheProfileAndMissionsBeforeAnyoneReadsThem) {
    Launch(412, 777);
    EXPECT_EQ(g.GetScene().application.targetFrameRate, 60);
    EXPECT_EQ(g.Profile().coinAmmount, 777);
    // The interface, set up after the run controller, already saw the loaded best distance.
    EXPECT_EQ(g.Get<WorldText>("UI/Best")->text, "412 M");
    auto* missions = g.Get<MissionManager>("Missions");
    ASSERT_TRUE(missions->missionID);
    // With no missions stored, the slots are filled in the order of the scene's list: 0 is Coins,
    // 1 is Shield and 2 is Rock.
    EXPECT_EQ(*missions->missionID, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(flow->collectedCoins, 0);
}

// previousBest goes into the store, distance and coins are fed to the run, and best and balance
// are expected afterwards. The player starts with 1000 coins, so balance is 1000 plus coins.
struct StatsCase {
    const char* name;
    int previousBest;
    float distance;
    int coins;
    int best;
    int balance;
};

void PrintTo(const StatsCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveStatsTest : public LevelManagerTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(SaveStatsTest, TheFinishedRunRaisesTheBestAndAddsTheCoinsThenSaves) {
    const StatsCase& c = GetParam();
    Launch(c.previousBest, 1000);
    flow->StartLevel();
    for (int i = 0; i < c.coins; ++i)
        flow->CoinCollected({0, 0});
    // The distance is set by hand, and no frame runs before LevelEnded(), so the fraction reaches
    // the save exactly as given.
    world->distance = c.distance;
    g.Profile().shield = 7;  // changed in memory only: the save must carry it to the store
    flow->LevelEnded();
    EXPECT_EQ(g.Profile().bestDistance, c.best);
    EXPECT_EQ(g.Profile().coinAmmount, c.balance);
    // The profile alone would show the new totals even if nothing had been written, so the same
    // numbers are read back from the durable store.
    EXPECT_EQ(Durable("Best Distance"), c.best);
    EXPECT_EQ(Durable("Coin ammount"), c.balance);
    EXPECT_EQ(Durable("Shield"), 7);
}

// 412.9 metres counts as 412, cut and not rounded to 413, so a previous best of 412 stays equal.
// The runs without coins show that the save does not depend on having collected something: Shield
// still has to arrive in the store.
INSTANTIATE_TEST_SUITE_P(
    Runs, SaveStatsTest,
    ::testing::Values(StatsCase{"NoCoinsStillSaves", 100, 412.9f, 0, 412, 1000},
                      StatsCase{"BestOfWholeMetres", 100, 412.9f, 3, 412, 1003},
                      StatsCase{"EqualBestStays", 412, 412.9f, 1, 412, 1001},
                      StatsCase{"HigherBestStays", 500, 412.9f, 0, 500, 1000}),
    CaseName());

TEST_F(LevelManagerTest, QuittingFromThePauseMenuStoresNothingOfTheRun) {
    Launch(100, 1000);
    flow->StartLevel();
    flow->CoinCollected({0, 0});
    flow->CoinCollected({0, 0});
    // speedIncreaseRate is 0 in the scene, so the speed holds at 10 metres a second. The 300
    // metres would beat the stored 100, so an unchanged best proves that the run was forfeited,
    // not that it was too short.
    g.Seconds(30);  // 300 metres
    flow->PauseLevel();
    // The world and the powerups each keep a paused flag of their own, and pausing has to reach
    // both.
    EXPECT_TRUE(world->paused);
    EXPECT_TRUE(g.Get<PowerupManager>("Powerups")->paused);
    flow->QuitToMain();
    // Had the two coins been banked, this would read 1002.
    EXPECT_EQ(g.Profile().coinAmmount, 1000);
    EXPECT_EQ(g.Profile().bestDistance, 100);
    EXPECT_EQ(Durable("Coin ammount"), 1000);
    EXPECT_EQ(Durable("Best Distance"), 100);
    EXPECT_EQ(world->distance, 0);
}

TEST_F(LevelManagerTest, EachCoinCountsOnceAndTheFirstCoinOfARunSendsOne) {
    Launch();
    flow->StartLevel();
    auto* firstCoin = g.Get<CoinMission>("Coins");
    flow->CoinCollected({2, 3});
    EXPECT_EQ(flow->CollectedCoins(), 1);
    // The mission receives 1 from the first coin of the run, and that is enough to complete it
    // before any further coin.
    EXPECT_EQ(firstCoin->receivedValue, 1);
    EXPECT_TRUE(firstCoin->isCompleted);  // 1 is more than the 0 required
    EXPECT_EQ(g.Get<GUIManager>("UI")->collectedCoins, 1);
    auto* effects = g.Get<ParticleLayer>("Effects");
    // Checked before more coins are taken, so the single active effect must belong to this coin.
    ASSERT_EQ(effects->activeElements.size(), 1u);
    EXPECT_EQ(effects->activeElements[0]->name, "CoinParticle");
    EXPECT_EQ(effects->activeElements[0]->transform().Position(), (Vec3{2, 3, 0}));

    flow->CoinCollected({0, 0});
    flow->CoinCollected({0, 0});
    EXPECT_EQ(flow->CollectedCoins(), 3);
    // A new run counts from zero again.
    flow->Restart();
    EXPECT_EQ(flow->CollectedCoins(), 0);
}

TEST_F(LevelManagerTest, AnObstacleShowsAnExplosionAndAPickupCountsUnderItsName) {
    Launch();
    flow->StartLevel();
    // The name passed here is matched against requiredCollision in the scene, so it has to be
    // spelled as it is there.
    flow->Collision("Rock", {4, -1});
    EXPECT_TRUE(g.Get<CollisionMission>("Rock")->isCompleted);
    auto* effects = g.Get<ParticleLayer>("Effects");
    ASSERT_EQ(effects->activeElements.size(), 1u);
    EXPECT_EQ(effects->activeElements[0]->name, "ExplosionParticle");

    // The stock is read beforehand, so the check holds for whatever number of shields the profile
    // starts with.
    const int shields = g.Profile().shield;
    flow->PowerupPickup("Shield");
    EXPECT_TRUE(g.Get<CollisionMission>("Shield")->isCompleted);
    EXPECT_EQ(g.Profile().shield, shields + 1);  // into the inventory
}

TEST_F(LevelManagerTest, AStopSavesAScreenshotAtTheEndOfTheFrameAndCallsTheCrashScreenLater) {
    Launch();
    flow->StartLevel();
    g.Seconds(1);
    flow->StopLevel();
    EXPECT_TRUE(g.log.Contains("Crashed"));
    // StopLevel() only schedules the picture. It is taken when the frame ends, so none exists
    // until the next Frame() has run.
    EXPECT_EQ(g.services.calls.Count("sharing.SaveScreenshot"), 0);
    EXPECT_FALSE(world->canModifySpeed);  // the world is slowing down
    g.Frame();
    EXPECT_EQ(g.services.calls.Count("sharing.SaveScreenshot"), 1);
    EXPECT_EQ(flow->TwoStepScreenshotPath, "screenshots/korvana.png");

    // No revive in stock: the crash screen goes straight on to the finish screen, whose
    // interstitial shows when the 2.5 seconds are up.
    g.Seconds(2.3);
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 0);
    g.Seconds(0.3);
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 1);

    // Sharing uses the path stored by the screenshot above, so it has to come after that frame.
    // Without a stored path the same call only alerts, as the next test shows.
    flow->ShareScreenshot();
    EXPECT_EQ(g.services.calls.Count("sharing.ShareImage"), 1);
    // back() is the latest recorded service call, which must be the share itself; its arguments
    // are compared in order, image path first.
    EXPECT_EQ(g.services.calls.Calls().back()["args"],
              Json::array({"screenshots/korvana.png", "Korvana the Tidewarden #korvana", ""}));
}

TEST_F(LevelManagerTest, SharingBeforeAnyScreenshotOnlyAlerts) {
    Launch();
    flow->ShareScreenshot();
    EXPECT_EQ(g.services.calls.Count("sharing.ShareImage"), 0);
    ASSERT_EQ(g.services.calls.Count("alert"), 1);
    EXPECT_EQ(g.services.calls.Calls().back()["args"],
              Json::array({"Alert", "Please save a screenshot first."}));
    EXPECT_EQ(g.services.calls.Calls().back()["args"],
              Json::array({"Alert", "Please save a screenshot first."}));
}

TEST_F(LevelManagerTest, TheWorldResumesThreeQuartersOfASecondAfterTheReviveIsTaken) {
    Launch();
    flow->StartLevel();
    g.Seconds(2);
    flow->StopLevel();
    g.Seconds(2.5);
    // The world needs time to slow to a halt. If it were still moving here, the checks after the
    // revive would prove nothing, so the test stops at once.
    ASSERT_EQ(world->speedMultiplier, 0);
    flow->ReviveUsed();
    // 0.7 seconds is just under the three quarters of a second and the next 0.1 goes just over,
    // which pins the delay between 0.7 and 0.8.
    g.Seconds(0.7);
    EXPECT_EQ(world->speedMultiplier, 0);
    g.Seconds(0.1);
    EXPECT_GT(world->speedMultiplier, 0);
}

TEST_F(LevelManagerTest, TouchesOnTheInputAreaReachTheSubmarine) {
    Launch();
    auto* sub = g.Get<PlayerManager>("Sub");
    flow->StartLevel();
    // The touch takes the whole route: the scene's input, the InputManager on Touch, then the
    // submarine it refers to. A frame runs after each event before the status is read.
    g.GetScene().GetInput().PointerDownOn(g.Object("Touch"));
    g.Frame();
    EXPECT_EQ(sub->playerStatus, PlayerStatus::MovinUp);
    g.GetScene().GetInput().PointerUpOn(g.Object("Touch"));
    g.Frame();
    EXPECT_EQ(sub->playerStatus, PlayerStatus::MovingDown);
}

}  // namespace
}  // namespace korvana::testing
