// The shipped scene played headless, as a player would: through the input area and the
// buttons only, with the driver's view of the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"
#include "interface/CountdownRing.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionManager.hpp"
#include "platform/Collider2D.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/TestGame.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {
namespace {

// Loads the shipped scene into a fresh TestGame for each test and plays it by pressing buttons by
// handler name, holding or releasing the pointer and advancing frames. Results are read from the
// profile, the durable store, the log, the recorded service calls and the scene's components.
// Tests that need a certain balance, best distance or power-up write it into the profile before
// the run or the shop is opened. Runs are mostly ended by PlayUntilCrash, after which a test waits
// out the delay before the finish menu or the revive offer.
class ShippedSceneTest : public ::testing::Test {
  protected:
    ShippedSceneTest() { g.LoadFile(DefaultScenePath()); }

    // A failed ASSERT_EQ returns from this helper alone, so the test itself carries on after a
    // button that could not be pressed.
    void Tap(const std::string& handler) {
        ASSERT_EQ(PressButton(g.GetScene(), handler), PressResult::Pressed) << handler;
    }
    // Calls the input handlers directly, so no screen position is involved and nothing is queued
    // for a later frame.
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
        // Gives the game seconds played. Reaching the limit is not a failure here, so a test that
        // depends on the wreck checks the log itself. The whole log is searched: while it still
        // holds an earlier crash, the loop ends at once.
        Pointer(true);
        double start = g.GetScene().Time().time;
        while (!g.log.Contains("Crashed") && g.GetScene().Time().time - start < limit)
            g.Frame();
        Pointer(false);
        return g.GetScene().Time().time - start;
    }
    // Reads the animator's flag, which tells that the menu has been called up, not how far its
    // motion has got.
    bool FinishMenuShown() { return g.First<GUIManager>()->finishMenuAnimator->GetBool("Visible"); }

    TestGame g;
};

TEST_F(ShippedSceneTest, AFirstLaunchStartsWith1500CoinsAndTheFirstThreeMissions) {
    SaveManager& p = g.Profile();
    EXPECT_EQ(p.coinAmmount, 1500);
    EXPECT_EQ(p.bestDistance, 0);
    EXPECT_EQ(p.audioEnabled, 1);
    // Has to hold before the dereference below, which would otherwise be undefined.
    ASSERT_TRUE(p.missionID);
    EXPECT_EQ(*p.missionID, (std::array<int, 3>{0, 1, 2}));
    // One character per mission, indexed by mission number; a '1' marks a mission as done.
    EXPECT_EQ(p.missionDataString.size(), g.First<MissionManager>()->missions.size());
    // The starting balance is already in the durable store, before any run or purchase.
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
    // Read at the wreck and compared with the balance after the finish menu: 12 coins taken would
    // have to give 1512.
    int coins = g.First<LevelManager>()->collectedCoins;
    // No revive owned: the finish menu comes 2.5 s after the wreck settled, not before.
    g.Seconds(2.4);
    EXPECT_FALSE(FinishMenuShown());
    g.Seconds(0.2);
    // 2.4 s and then 0.2 s more bracket the 2.5 s delay from both sides.
    EXPECT_TRUE(FinishMenuShown());
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 1);
    // The cast drops the fraction, so a run of 87.9 must be stored and shown as 87.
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
    // Just past the 2.5 s after which the finish menu would come; with a revive owned, the offer
    // appears in its place.
    g.Seconds(2.6);
    auto* gui = g.First<GUIManager>();
    EXPECT_TRUE(gui->powerupButtons[3]->GetBool("Visible"));
    EXPECT_FALSE(FinishMenuShown());
    Tap("GUIManager.RevivePlayer");
    EXPECT_EQ(g.Profile().revive, 0);
    // Longer than the three seconds of the offer, so a countdown still running after the revive
    // would have brought up the finish menu by now.
    g.Seconds(4);
    EXPECT_FALSE(FinishMenuShown());
    auto* sub = g.First<PlayerManager>();
    EXPECT_EQ(sub->playerState, PlayerState::Enabled);
    // The crash slows the world to rest, so a multiplier above one half shows that it has picked
    // up speed again.
    EXPECT_GT(g.First<LevelGenerator>()->speedMultiplier, 0.5f);
}

TEST_F(ShippedSceneTest, TheShopSellsAShieldAtThePriceOnItsLabel) {
    Tap("GUIManager.ToggleShopMenu");
    Tap("GUIManager.BuyShield");
    EXPECT_EQ(g.Profile().shield, 1);
    // 1500 less the shield's price of 250.
    EXPECT_EQ(g.Profile().coinAmmount, 1250);
    EXPECT_EQ(g.store.DurableInt("Shield"), 1);
    EXPECT_EQ(g.First<GUIManager>()->ShopOwnedItems[1]->text, "1");
}

TEST_F(ShippedSceneTest, ACompletedMissionIsReplacedWhenTheRunEnds) {
    auto* missions = g.First<MissionManager>();
    // Mission 0: more than 15 coins in a run. Seed the run as if 16 coins were taken.
    Tap("GUIManager.PlayTrigger");
    auto* level = g.First<LevelManager>();
    // The mission asks for more than 15, so the sixteenth coin is the one that completes it.
    for (int i = 0; i < 16; ++i)
        level->CoinCollected({0, 0});
    EXPECT_EQ(g.Profile().missionDataString[0], '1');
    EXPECT_EQ((*missions->missionID)[0], 0);  // kept while the run goes on
    PlayUntilCrash();
    g.Seconds(3);
    ASSERT_TRUE(FinishMenuShown());
    // The first slot held mission 0, now done; 1 and 2 are still active in the other slots, so 3
    // is the next free one.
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
    // Any earlier distance marks the player as no newcomer; it is written before the run starts,
    // when the hint would be shown.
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
    // A little over the 2.5 s delay, so the finish menu is up when the label is looked at.
    g.Seconds(2.7);
    ASSERT_TRUE(FinishMenuShown());
    EXPECT_EQ(g.Object("UI/FinishMenu/NewBest").ActiveInHierarchy(), GetParam().shown);
}

// Any distance beats a best of 0, while 99999 is far beyond what this run covers.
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
    const GameObject& sub = g.First<PlayerManager>()->gameObject();
    const auto* world = g.First<LevelGenerator>();
    bool seen = false;
    // Runs 5 past the best, so the post is also followed after it has passed the submarine, unless
    // a crash ends the run sooner.
    while (world->distance < kBest + 5 && !g.log.Contains("Crashed")) {
        g.Frame();
        // Each unit of distance left is half a world unit: at 40 of 50 the post stands 5 ahead of
        // the submarine, at 54 it is 2 behind.
        const float expectedX = sub.transform().Position().x + (kBest - world->distance) * 0.5f;
        if (post.ActiveInHierarchy()) {
            seen = true;
            EXPECT_NEAR(post.transform().Position().x, expectedX, 1e-3f) << world->distance;
        }
    }
    // The position is compared just in frames where the post is active, so without this a post
    // that never appeared would pass.
    EXPECT_TRUE(seen);
    EXPECT_EQ(g.Object("World/BestBuoy/Marker/Distance").GetComponent<WorldText>()->text,
              "Best 50 M");
    // Collisions need a collider and are told apart by tag, so neither the post nor its text may
    // have one.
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
    // Without a raised shield the retry would have nothing to undo and the checks below would
    // prove little.
    ASSERT_EQ(sub->playerVulnerability, PlayerVulnerability::Shielded);
    Tap("GUIManager.PauseButton");
    Tap("GUIManager.Retry");
    g.Seconds(0.5);
    EXPECT_EQ(sub->playerVulnerability, PlayerVulnerability::Enabled);
    // The hull and the shield have a collider each, and the retry has to switch both back, not
    // just the state.
    EXPECT_TRUE(sub->normalCollider->enabled);
    EXPECT_FALSE(sub->shieldCollider->enabled);
    EXPECT_EQ(sub->shield->transform().localScale.x, 0) << "the bubble is gone";
}

TEST_F(ShippedSceneTest, HomeDuringTheRunUpPutsTheSubmarineBackWhereItStarts) {
    auto* sub = g.First<PlayerManager>();
    // Taken before the run-up starts, as the place to come back to.
    const Vec3 start = sub->gameObject().transform().Position();
    Tap("GUIManager.PlayTrigger");
    g.Frames(10);  // the run-up takes half a second
    Tap("GUIManager.PauseButton");
    Tap("GUIManager.QuitToMain");
    // Outlasts what was left of the run-up, so a move still going on would have carried the
    // submarine off its start by now.
    g.Seconds(1);
    const Vec3 home = sub->gameObject().transform().Position();
    EXPECT_FLOAT_EQ(home.x, start.x);
    EXPECT_FLOAT_EQ(home.y, start.y);
}

// The shop dims what the balance cannot pay for; a tap on a dimmed button still buys nothing.
TEST_F(ShippedSceneTest, TheShopDimsWhatTheBalanceCannotPayFor) {
    // Lies between the prices: enough for the speed at 300 and the shield at 250, too little for
    // the other four.
    g.Profile().coinAmmount = 350;
    struct Item {
        const char* path;
        int price;
    };
    const Item items[] = {{"UI/Shop/Speed/Buy", 300}, {"UI/Shop/Shield/Buy", 250},
                          {"UI/Shop/Sonic/Buy", 400}, {"UI/Shop/Revive/Buy", 600},
                          {"UI/Shop/Sub2", 2500},     {"UI/Shop/Sub3", 5000}};
    // Waits for the dimming to finish, then compares both the animator's flag and the opacity the
    // button is drawn with, since the flag alone would not show that the animation reaches the
    // image.
    const auto expectDimmedAbove = [&](int balance) {
        g.Seconds(0.5);
        for (const Item& item : items) {
            // Strictly greater: an item that costs exactly the balance can be bought and stays
            // bright.
            const bool dimmed = item.price > balance;
            EXPECT_EQ(g.Object(item.path).GetComponent<Animator>()->GetBool("Dimmed"), dimmed)
                << item.path << " at " << balance;
            UiPlacement placed;
            ASSERT_TRUE(PlaceUiElement(g.Object(item.path), placed));
            if (dimmed)
                EXPECT_LT(placed.alpha, 0.5f) << item.path << " drawn dim at " << balance;
            else
                EXPECT_FLOAT_EQ(placed.alpha, 1) << item.path << " drawn full at " << balance;
        }
        // The submarine in use is never dimmed.
        EXPECT_FALSE(g.Object("UI/Shop/Sub1").GetComponent<Animator>()->GetBool("Dimmed"));
    };
    Tap("GUIManager.ToggleShopMenu");
    expectDimmedAbove(350);

    // The press itself goes through, as Tap demands; it is the purchase that is turned down, with
    // 600 asked and 350 there.
    Tap("GUIManager.BuyRevive");
    EXPECT_EQ(g.Profile().coinAmmount, 350);
    EXPECT_EQ(g.Profile().revive, 0);

    Tap("GUIManager.BuyShield");
    EXPECT_EQ(g.Profile().coinAmmount, 100);
    // 350 less 250 leaves 100, below the lowest price, so all six are dimmed now.
    expectDimmedAbove(100);
}

// The crash flashes the screen and shakes the view, and asks a phone for a short buzz; the
// camera itself and the world stay where they are.
TEST_F(ShippedSceneTest, ACrashFlashesAndShakesTheViewForAMoment) {
    Camera* camera = g.GetScene().mainCamera;
    const Vec3 cameraAt = camera->gameObject().transform().Position();
    Image* flash = g.Object("UI/CrashFlash").GetComponent<Image>();
    Tap("GUIManager.PlayTrigger");
    g.Seconds(1);
    EXPECT_FALSE(flash->enabled);
    EXPECT_EQ(g.GetScene().application.vibrateMilliseconds, 0);
    auto* sub = g.First<PlayerManager>();
    // Waits for the hit itself, with the pointer left alone. PlayUntilCrash would be too late, as
    // it returns when the wreck has settled and the flash may be over.
    while (sub->playerStatus != PlayerStatus::Sinking && g.GetScene().Time().time < 60)
        g.Frame();
    ASSERT_EQ(sub->playerStatus, PlayerStatus::Sinking);
    g.Frame();
    EXPECT_TRUE(flash->enabled);
    EXPECT_GT(flash->color.a, 0.5f);
    EXPECT_GT(g.GetScene().application.vibrateMilliseconds, 0);
    // The largest of ten frames is kept because the offset can be near zero in a single one. It
    // must exceed 0.05 to be seen, while each frame stays under 0.25.
    float largestShake = 0;
    for (int i = 0; i < 10; ++i) {
        g.Frame();
        largestShake =
            std::max(largestShake, std::hypot(camera->viewOffset.x, camera->viewOffset.y));
        EXPECT_LT(std::hypot(camera->viewOffset.x, camera->viewOffset.y), 0.25f);
    }
    EXPECT_GT(largestShake, 0.05f);
    g.Seconds(0.5);
    EXPECT_FALSE(flash->enabled);
    // Exactly zero, not merely small: a leftover offset would keep the view shifted for the rest
    // of the game.
    EXPECT_EQ(camera->viewOffset.x, 0);
    EXPECT_EQ(camera->viewOffset.y, 0);
    const Vec3 cameraNow = camera->gameObject().transform().Position();
    EXPECT_EQ(cameraNow.x, cameraAt.x);
    EXPECT_EQ(cameraNow.y, cameraAt.y);
}

// The revive offer's ring empties over its three seconds.
TEST_F(ShippedSceneTest, TheReviveRingEmptiesOverTheOffer) {
    g.Profile().revive = 1;
    Tap("GUIManager.PlayTrigger");
    PlayUntilCrash();
    auto* ring = g.Object("UI/MainUI/Revive/Countdown").GetComponent<CountdownRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->MarksLeft(), 0) << "before the offer";
    // Only 0.05 s into the offer, which opens 2.5 s after the wreck settles, so the ring of 24
    // marks is still almost full.
    g.Seconds(2.55);
    ASSERT_TRUE(g.First<GUIManager>()->powerupButtons[3]->GetBool("Visible"));
    int before = ring->MarksLeft();
    EXPECT_GE(before, 22);
    // Seconds into the offer, used for the expected count: 0.75 gives 18 marks, 1.5 gives 12, 2.25
    // gives 6 and 2.9 about 1. The steps are a fixed 0.75 s from a slightly later start, which the
    // tolerance of 2 marks absorbs.
    for (double at : {0.75, 1.5, 2.25, 2.9}) {
        g.Seconds(0.75);
        const int left = ring->MarksLeft();
        EXPECT_LT(left, before) << at;
        EXPECT_NEAR(left, 24 * (1 - at / 3), 2) << at;
        before = left;
    }
    g.Seconds(0.3);
    EXPECT_EQ(ring->MarksLeft(), 0);
}

TEST_F(ShippedSceneTest, SetsEveryReferenceItsScriptsNeed) {
    // The log has been filling since the fixture loaded the scene, so a reference reported as
    // missing at load is found here.
    for (const auto& line : g.log.Lines())
        EXPECT_EQ(line.find("is not set in the scene"), std::string::npos) << line;
}

// Run-time state of the game's scripts: the driver's "set" changes it and the dump shows it,
// but a scene file that sets it is refused.
TEST_F(ShippedSceneTest, RunTimeStateIsSetByTheDriverAndRefusedFromASceneFile) {
    struct StateCase {
        const char* type;
        const char* field;
        // Json, so one table can hold numbers, a truth value and an enum written by name.
        Json value;
    };
    const StateCase cases[] = {
        {"PlayerManager", "speed", 2.5},         {"PlayerManager", "newSpeed", -1.5},
        {"PlayerManager", "distanceToMax", 4.0}, {"PlayerManager", "playerStatus", "MovinUp"},
        {"LevelGenerator", "distance", 120.0},   {"LevelManager", "collectedCoins", 7},
        {"GUIManager", "inPlayMode", true},      {"MissionManager", "runEnded", true},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        Component& component = FindComponentByType(g.GetScene(), c.type, "");
        SetField(component, c.field, c.value);
        // The dump must give back the value in the form in which it was set, the enum as its name
        // again.
        EXPECT_EQ(DumpComponent(component)[c.field], c.value);

        // Builds a component such as {"type": "PlayerManager", "speed": 2.5}, setting the same
        // field the driver has just been allowed to change.
        const std::string authored = R"({"type": ")" + std::string(c.type) + R"(", ")" + c.field +
                                     R"(": )" + c.value.dump() + "}";
        const std::string scene =
            R"({"objects": [{"name": "X", "components": [)" + authored + "]}]}";
        try {
            // Loading happens in the constructor, so the refusal arrives as a SceneError from
            // here; reaching the next line means the field was accepted.
            TestGame refused(scene);
            ADD_FAILURE() << "the scene file set it";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("is run-time state"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace korvana::testing
