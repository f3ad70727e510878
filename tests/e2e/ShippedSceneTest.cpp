// The shipped scene played headless, as a player would: through the input area and the
// buttons only, with the driver's view of the results.
#include <gtest/gtest.h>

#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionManager.hpp"
#include "platform/Collider2D.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/TestGame.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {
namespace {

class ShippedSceneTest : public ::testing::Test {
  protected:
    ShippedSceneTest() { g.LoadFile(DefaultScenePath()); }

    void Tap(const std::string& handler) {
        ASSERT_EQ(PressButton(g.GetScene(), handler), PressResult::Pressed) << handler;
    }
    void Pointer(bool down) {
        auto* input = g.First<InputManager>();
        if (down) {
            input->OnPointerDown();
        } else {
            input->OnPointerUp();
        }
    }
    // Holds the pointer (the submarine hugs the top of its band) until the wreck settles.
    double PlayUntilCrash(double limit = 90) {
        Pointer(true);
        double start = g.GetScene().Time().time;
        while (!g.log.Contains("Crashed") && g.GetScene().Time().time - start < limit)
            g.Frame();
        Pointer(false);
        return g.GetScene().Time().time - start;
    }
    bool FinishMenuShown() { return g.First<GUIManager>()->finishMenuAnimator->GetBool("Visible"); }

    TestGame g;
};

TEST_F(ShippedSceneTest, AFirstLaunchStartsWith1500CoinsAndTheFirstThreeMissions) {
    SaveManager& p = g.Profile();
    EXPECT_EQ(p.coinAmmount, 1500);
    EXPECT_EQ(p.bestDistance, 0);
    EXPECT_EQ(p.audioEnabled, 1);
    ASSERT_TRUE(p.missionID);
    EXPECT_EQ(*p.missionID, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(p.missionDataString.size(), g.First<MissionManager>()->missions.size());
    EXPECT_EQ(g.store.DurableInt("Coin ammount"), 1500);
    EXPECT_FALSE(g.First<GUIManager>()->inPlayMode);
    EXPECT_EQ(g.services.calls.Count("ads.LoadInterstitial"), 1);
    EXPECT_EQ(g.services.calls.Count("games.ReportScore"), 1);
}

TEST_F(ShippedSceneTest, ARunFromPlayToFinishStoresItsCoinsAndDistance) {
    Tap("GUIManager.PlayTrigger");
    auto* gui = g.First<GUIManager>();
    EXPECT_TRUE(gui->inPlayMode);
    // A few seconds of climbing and diving: the submarine moves, the world counts.
    auto* sub = g.First<PlayerManager>();
    float startY = sub->gameObject().transform().Position().y;
    Pointer(true);
    g.Seconds(0.8);
    EXPECT_GT(sub->gameObject().transform().Position().y, startY);
    Pointer(false);
    g.Seconds(0.5);
    EXPECT_GT(g.First<LevelGenerator>()->distance, 10);

    PlayUntilCrash();
    ASSERT_TRUE(g.log.Contains("Crashed"));
    int coins = g.First<LevelManager>()->collectedCoins;
    // No revive owned: the finish menu comes 2.5 s after the wreck settled, not before.
    g.Seconds(2.4);
    EXPECT_FALSE(FinishMenuShown());
    g.Seconds(0.2);
    EXPECT_TRUE(FinishMenuShown());
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 1);
    int distance = static_cast<int>(g.First<LevelGenerator>()->distance);
    EXPECT_EQ(g.Profile().bestDistance, distance);
    EXPECT_EQ(g.Profile().coinAmmount, 1500 + coins);
    EXPECT_EQ(g.store.DurableInt("Best Distance"), distance);
    EXPECT_EQ(gui->finishDistanceText->text, std::to_string(distance) + "M");
    EXPECT_EQ(gui->hangarDistanceText->text, std::to_string(distance) + " M");
}

TEST_F(ShippedSceneTest, ARevivePutsTheSubmarineBackIntoTheRun) {
    g.Profile().revive = 1;
    Tap("GUIManager.PlayTrigger");
    PlayUntilCrash();
    g.Seconds(2.6);
    auto* gui = g.First<GUIManager>();
    EXPECT_TRUE(gui->powerupButtons[3]->GetBool("Visible"));
    EXPECT_FALSE(FinishMenuShown());
    Tap("GUIManager.RevivePlayer");
    EXPECT_EQ(g.Profile().revive, 0);
    g.Seconds(4);
    EXPECT_FALSE(FinishMenuShown());
    auto* sub = g.First<PlayerManager>();
    EXPECT_EQ(sub->playerState, PlayerState::Enabled);
    EXPECT_GT(g.First<LevelGenerator>()->speedMultiplier, 0.5f);
}

TEST_F(ShippedSceneTest, TheShopSellsAShieldAtThePriceOnItsLabel) {
    Tap("GUIManager.ToggleShopMenu");
    Tap("GUIManager.BuyShield");
    EXPECT_EQ(g.Profile().shield, 1);
    EXPECT_EQ(g.Profile().coinAmmount, 1250);
    EXPECT_EQ(g.store.DurableInt("Shield"), 1);
    EXPECT_EQ(g.First<GUIManager>()->ShopOwnedItems[1]->text, "1");
}

TEST_F(ShippedSceneTest, ACompletedMissionIsReplacedWhenTheRunEnds) {
    auto* missions = g.First<MissionManager>();
    // Mission 0: more than 15 coins in a run. Seed the run as if 16 coins were taken.
    Tap("GUIManager.PlayTrigger");
    auto* level = g.First<LevelManager>();
    for (int i = 0; i < 16; ++i)
        level->CoinCollected({0, 0});
    EXPECT_EQ(g.Profile().missionDataString[0], '1');
    EXPECT_EQ((*missions->missionID)[0], 0);  // kept while the run goes on
    PlayUntilCrash();
    g.Seconds(3);
    ASSERT_TRUE(FinishMenuShown());
    EXPECT_EQ((*g.Profile().missionID)[0], 3);  // the next mission not done nor active
}

TEST_F(ShippedSceneTest, ANewcomerSeesTheHintUntilTheFirstMove) {
    GameObject& hint = g.Object("UI/MainUI/FirstRunHint");
    Tap("GUIManager.PlayTrigger");
    g.Frames(2);
    EXPECT_TRUE(hint.ActiveInHierarchy());
    Pointer(true);
    g.Frames(2);
    EXPECT_FALSE(hint.ActiveInHierarchy());
}

TEST_F(ShippedSceneTest, APlayerWithABestDistanceSeesNoHint) {
    g.Profile().bestDistance = 120;
    Tap("GUIManager.PlayTrigger");
    g.Frames(2);
    EXPECT_FALSE(g.Object("UI/MainUI/FirstRunHint").ActiveInHierarchy());
}

// "New best!" comes with the finish menu only when the run raised the best distance.
struct NewBestCase {
    int bestBefore;
    bool shown;
};

class ShippedSceneNewBest : public ShippedSceneTest,
                            public ::testing::WithParamInterface<NewBestCase> {};

TEST_P(ShippedSceneNewBest, IsSaidOnlyWhenTheRunRaisedTheBest) {
    g.Profile().bestDistance = GetParam().bestBefore;
    Tap("GUIManager.PlayTrigger");
    PlayUntilCrash();
    ASSERT_TRUE(g.log.Contains("Crashed"));
    g.Seconds(2.7);
    ASSERT_TRUE(FinishMenuShown());
    EXPECT_EQ(g.Object("UI/FinishMenu/NewBest").ActiveInHierarchy(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(FirstRunAndAFarBest, ShippedSceneNewBest,
                         ::testing::Values(NewBestCase{0, true}, NewBestCase{99999, false}));

// The best distance stands in the world as a post that comes by with the obstacles: out of
// sight at the start, then where the distance left to it puts it, and nothing to crash into.
TEST_F(ShippedSceneTest, TheBestDistancePostComesByWhereTheBestLies) {
    constexpr int kBest = 50;
    g.Profile().bestDistance = kBest;
    GameObject& post = g.Object("World/BestBuoy/Marker");
    EXPECT_FALSE(post.ActiveInHierarchy()) << "on the home screen";
    Tap("GUIManager.PlayTrigger");
    Pointer(true);
    g.Seconds(0.5);
    EXPECT_FALSE(post.ActiveInHierarchy()) << "still far ahead";
    const GameObject& sub = g.Object("Submarine");
    const auto* world = g.First<LevelGenerator>();
    bool seen = false;
    while (world->distance < kBest + 5 && !g.log.Contains("Crashed")) {
        g.Frame();
        const float expectedX = sub.transform().Position().x + (kBest - world->distance) * 0.5f;
        if (post.ActiveInHierarchy()) {
            seen = true;
            EXPECT_NEAR(post.transform().Position().x, expectedX, 1e-3f) << world->distance;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(g.Object("World/BestBuoy/Marker/Distance").GetComponent<WorldText>()->text,
              "Best 50 M");
    for (const GameObject* part : {&post, g.Object("World/BestBuoy/Marker").Find("Distance")}) {
        EXPECT_EQ(part->tag, "") << part->Path();
        EXPECT_EQ(part->GetComponentInChildren<Collider2D>(), nullptr) << part->Path();
    }
}

TEST_F(ShippedSceneTest, ANewProfileHasNoBestDistancePost) {
    Tap("GUIManager.PlayTrigger");
    g.Seconds(3);
    EXPECT_FALSE(g.Object("World/BestBuoy/Marker").ActiveInHierarchy());
}

TEST_F(ShippedSceneTest, RetryWithTheShieldUpStartsTheNextRunWithTheHullsCollider) {
    g.Profile().shield = 1;
    Tap("GUIManager.PlayTrigger");
    g.Seconds(1);
    Tap("GUIManager.UseShield");
    g.Seconds(0.5);
    auto* sub = g.First<PlayerManager>();
    ASSERT_EQ(sub->playerVulnerability, PlayerVulnerability::Shielded);
    Tap("GUIManager.PauseButton");
    Tap("GUIManager.Retry");
    g.Seconds(0.5);
    EXPECT_EQ(sub->playerVulnerability, PlayerVulnerability::Enabled);
    EXPECT_TRUE(sub->normalCollider->enabled);
    EXPECT_FALSE(sub->shieldCollider->enabled);
    EXPECT_EQ(sub->shield->transform().localScale.x, 0) << "the bubble is gone";
}

TEST_F(ShippedSceneTest, HomeDuringTheRunUpPutsTheSubmarineBackWhereItStarts) {
    auto* sub = g.First<PlayerManager>();
    const Vec3 start = sub->gameObject().transform().Position();
    Tap("GUIManager.PlayTrigger");
    g.Frames(10);  // the run-up takes half a second
    Tap("GUIManager.PauseButton");
    Tap("GUIManager.QuitToMain");
    g.Seconds(1);
    const Vec3 home = sub->gameObject().transform().Position();
    EXPECT_FLOAT_EQ(home.x, start.x);
    EXPECT_FLOAT_EQ(home.y, start.y);
}

}  // namespace
}  // namespace korvana::testing
