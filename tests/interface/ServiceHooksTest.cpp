// Ads, the leaderboard, sharing and quitting, as the interface reaches them.
#include <gtest/gtest.h>

#include "flow/GameContext.hpp"
#include "interface/InterfaceGame.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// The balance starts at 1500 and one completed event is worth 400, so 1500 + 400 = 1900. The
// profile, the durable store and the shop label are read separately, because the reward has to
// reach all three without a further save or a visit to the shop.
TEST(InterfaceRewardedAd, CompletedGrantsFourHundredCoins) {
    InterfaceGame g;
    g.services.ads.rewardedAdCompleted.Raise("net", "Default");
    EXPECT_EQ(g.Profile().coinAmmount, 1900);
    EXPECT_EQ(g.store.DurableInt("Coin ammount"), 1900);
    EXPECT_EQ(g.Label("UI/Shop/Coins"), "1900");

    // The skip comes after a reward so that it would also show if it took something back: the
    // balance has to stay at 1900.
    g.services.ads.rewardedAdSkipped.Raise("net", "Default");
    EXPECT_EQ(g.Profile().coinAmmount, 1900);
}

TEST(InterfaceRewardedAd, CompletedWhileTheInterfaceIsInactiveGrantsNothing) {
    InterfaceGame g;
    g.Object("UI").SetActive(false);
    g.services.ads.rewardedAdCompleted.Raise("net", "Default");
    EXPECT_EQ(g.Profile().coinAmmount, 1500);

    // Reactivating has to bring back exactly one handler. Two of them would pay 1500 + 800 = 2300.
    g.Object("UI").SetActive(true);
    g.services.ads.rewardedAdCompleted.Raise("net", "Default");
    EXPECT_EQ(g.Profile().coinAmmount, 1900);
}

TEST(InterfaceRewardedAd, IsShownForFreeCoinsOnlyWhenReady) {
    InterfaceGame g;
    g.services.ads.rewardedReady = false;
    g.gui->FreeCoins(g.Price("Free"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowRewardedAd"), 0);
    g.services.ads.rewardedReady = true;
    g.gui->FreeCoins(g.Price("Free"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowRewardedAd"), 1);
    EXPECT_EQ(g.Profile().coinAmmount, 1500);  // the coins come with the completed event
}

TEST(InterfaceSharing, ASavedScreenshotBeforeAnySaveIsAnAlert) {
    InterfaceGame g;
    g.run->ShareScreenshot();
    EXPECT_EQ(g.services.calls.Count("sharing.ShareImage"), 0);
    // ASSERT ends the test here when no alert was recorded, since the check of the last call below
    // would then say nothing useful.
    ASSERT_EQ(g.services.calls.Count("alert"), 1);
    EXPECT_EQ(g.LastServiceCall(),
              InterfaceGame::ServiceCall(
                  "alert", Json::array({"Alert", "Please save a screenshot first."})));
}

TEST(InterfaceSharing, TheOneStepShareHidesTheShareGroupForThePictureAndAlwaysRestoresIt) {
    InterfaceGame g;
    g.StartRun();  // the share group is hidden during a run
    g.gui->OneStepSharing();
    // The share waits for the next frame, so that the picture is taken with the group already
    // gone; at this point no call has been made.
    EXPECT_FALSE(g.Active("UI/Share"));
    EXPECT_EQ(g.services.calls.Count("sharing.ShareScreenshot"), 0);
    g.Frame();
    // The group was already hidden by the run, yet it is shown afterwards: the share turns it on
    // instead of putting back the state it found.
    EXPECT_TRUE(g.Active("UI/Share"));
    EXPECT_EQ(g.LastServiceCall(),
              InterfaceGame::ServiceCall(
                  "sharing.ShareScreenshot",
                  Json::array({"korvana", "Korvana the Tidewarden #korvana", ""})));
}

TEST(InterfaceGameService, SignsInBeforeTheLeaderboardAndOneButtonSignsOutAndIn) {
    InterfaceGame g;
    g.gui->ShowLeaderboardUI();
    EXPECT_EQ(g.services.calls.Count("games.Initialise"), 1);
    EXPECT_EQ(g.services.calls.Count("games.ShowLeaderboard"), 0);
    // The first call spent itself on signing in, so the player has to ask a second time to see the
    // board.
    g.gui->ShowLeaderboardUI();
    EXPECT_EQ(g.LastServiceCall(),
              InterfaceGame::ServiceCall("games.ShowLeaderboard", Json::array({"Korvana"})));

    g.gui->SignOut();
    EXPECT_EQ(g.services.calls.Count("games.SignOut"), 1);
    EXPECT_TRUE(g.log.Contains("SignOut"));
    g.gui->SignOut();
    // The same method signs back in when signed out. The count of 2 is the sign-in by the
    // leaderboard plus this one.
    EXPECT_EQ(g.services.calls.Count("games.Initialise"), 2);
    EXPECT_TRUE(g.log.Contains("Signin"));
}

TEST(InterfaceQuitGame, AsksTheApplicationToQuitAndSaysSo) {
    InterfaceGame g;
    g.gui->QuitGame();
    EXPECT_TRUE(g.GetScene().application.quitRequested);
    EXPECT_EQ(g.log.Lines().back(), "Game is exiting");
}

}  // namespace
}  // namespace korvana
