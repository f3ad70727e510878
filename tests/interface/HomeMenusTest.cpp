// The home screen: the interface's start-up, the top menu and the mission menu, the sound
// buttons and the play area.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/GameContext.hpp"
#include "interface/InterfaceGame.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// The given profile is empty, so the distance comes from the default profile the fixture stores.
// The scene leaves UI/Finish switched on, which means start-up itself has to switch it off for the
// second check to hold. Role sprite 0 is the first of audioSprites, the picture for sound on.
TEST(InterfaceStartUp, AFreshProfileShowsNoDistanceAndTheFinishMenuIsPutAway) {
    InterfaceGame g;
    EXPECT_EQ(g.Get<WorldText>("Hangar")->text, "0 M");
    EXPECT_FALSE(g.Active("UI/Finish"));
    EXPECT_FALSE(g.gui->InPlayMode());
    EXPECT_EQ(g.Get<Image>("UI/Top/Sound")->sprite, InterfaceGame::RoleSprite(0));
}

// The score report is sought in the whole call log by name and arguments together, so its place
// among the other start-up calls is free, but a second report or one with a different score fails
// the count.
TEST(InterfaceStartUp, LoadsBothAdsAndReportsTheBestDistance) {
    InterfaceGame g({{"Best Distance", 2500}});
    EXPECT_EQ(g.Get<WorldText>("Hangar")->text, "2500 M");
    EXPECT_EQ(g.services.calls.Count("ads.LoadInterstitial"), 1);
    EXPECT_EQ(g.services.calls.Count("ads.LoadRewardedAd"), 1);
    const auto& calls = g.services.calls.Calls();
    EXPECT_EQ(
        std::count(calls.begin(), calls.end(),
                   InterfaceGame::ServiceCall("games.ReportScore", Json::array({2500, "Korvana"}))),
        1);
}

TEST(InterfaceSound, OffInTheProfileShowsOnEverySoundButtonFromTheStart) {
    InterfaceGame g({{"AudioEnabled", 0}});
    EXPECT_EQ(g.Get<Image>("UI/Top/Sound")->sprite, InterfaceGame::RoleSprite(1));
    EXPECT_EQ(g.Get<Image>("UI/Pause/Sound")->sprite, InterfaceGame::RoleSprite(1));

    // One toggle takes the stored 0 to 1. It has to redraw both sound buttons, not just the one on
    // the visible screen, and reach the durable value without a separate save.
    g.gui->ChangeAudioState();
    EXPECT_EQ(g.Get<Image>("UI/Top/Sound")->sprite, InterfaceGame::RoleSprite(0));
    EXPECT_EQ(g.Get<Image>("UI/Pause/Sound")->sprite, InterfaceGame::RoleSprite(0));
    EXPECT_EQ(g.store.DurableInt("AudioEnabled"), 1);
}

// Three taps are needed for a full round when the mission menu is open: the first opens the top
// menu, the second takes away just the mission menu, the third closes the top menu with its
// overlay.
TEST(InterfaceTopMenu, TheArrowClosesAnOpenMissionMenuFirst) {
    InterfaceGame g;
    g.gui->ChangeTopMenuState(g.Arrow());
    EXPECT_TRUE(g.Param("UI/Top", "MoveDown"));
    EXPECT_TRUE(g.Param("UI/Overlay", "Visible"));
    EXPECT_EQ(g.Arrow()->sprite, InterfaceGame::RoleSprite(1));

    // The mission menu now lies over the open top menu. The next tap must leave MoveDown, the
    // overlay and the arrow's sprite as they were, so the arrow still points to a menu that can be
    // closed.
    g.gui->ToggleMissionMenu();
    EXPECT_TRUE(g.Param("UI/MissionMenu", "ShowMissions"));
    g.gui->ChangeTopMenuState(g.Arrow());
    EXPECT_FALSE(g.Param("UI/MissionMenu", "ShowMissions"));
    EXPECT_TRUE(g.Param("UI/Top", "MoveDown"));
    EXPECT_TRUE(g.Param("UI/Overlay", "Visible"));
    EXPECT_EQ(g.Arrow()->sprite, InterfaceGame::RoleSprite(1));

    g.gui->ChangeTopMenuState(g.Arrow());
    EXPECT_FALSE(g.Param("UI/Top", "MoveDown"));
    EXPECT_FALSE(g.Param("UI/Overlay", "Visible"));
    EXPECT_EQ(g.Arrow()->sprite, InterfaceGame::RoleSprite(0));
}

TEST(InterfaceMissionMenu, ListsTheMissionsEachTimeItIsToggled) {
    InterfaceGame g;
    g.gui->ToggleMissionMenu();
    EXPECT_EQ(g.Label("UI/Row1/Mission Text"), "Buy a shield");
    EXPECT_EQ(g.Label("UI/Row2/Mission Text"), "Collect 20 coins in a run");
    EXPECT_EQ(g.Label("UI/Row3/Status Text"), "0/1000");

    // The bought shield completes the first mission and, off the run, frees its slot.
    g.gui->BuyShield(g.Price("10"));
    // This second toggle closes the menu, yet row 1 must change from "Buy a shield" to
    // "Completed". The rows are therefore filled on closing as well as on opening.
    g.gui->ToggleMissionMenu();
    EXPECT_FALSE(g.Param("UI/MissionMenu", "ShowMissions"));
    EXPECT_EQ(g.Label("UI/Row1/Mission Text"), "Completed");
    EXPECT_EQ(g.Label("UI/Row1/Status Text"), "");
}

TEST(InterfacePlayArea, StartsARunAndPutsTheTopMenuAway) {
    InterfaceGame g;
    g.gui->ChangeTopMenuState(g.Arrow());
    g.gui->ToggleMissionMenu();
    g.gui->PlayTrigger(g.Arrow());
    EXPECT_TRUE(g.gui->InPlayMode());
    EXPECT_TRUE(g.OnTheRunScreen());
    EXPECT_FALSE(g.Active("UI/Share"));
    EXPECT_EQ(g.Arrow()->sprite, InterfaceGame::RoleSprite(0));
    EXPECT_TRUE(g.Param("UI/Top", "Hide"));
    EXPECT_FALSE(g.Param("UI/MissionMenu", "ShowMissions"));
    // Kept for last because it lets play time pass, while the checks above read the state right
    // after the tap. The top menu must still be on at 0.95 s and be off by 1.05 s.
    EXPECT_TRUE(g.ClosesIn("UI/Top", 0.95, 0.1));
}

TEST(InterfacePlayArea, ASecondTapDuringARunOnlyHidesTheShareGroup) {
    InterfaceGame g;
    g.StartRun();
    g.run->CoinCollected({0, 0});
    // The first tap already switched the share group off. Without turning it on by hand, the check
    // below would hold even if the second tap did nothing.
    g.Object("UI/Share").SetActive(true);
    g.gui->PlayTrigger(g.Arrow());
    EXPECT_FALSE(g.Active("UI/Share"));
    EXPECT_EQ(g.run->CollectedCoins(), 1);  // the run was not started again
}

}  // namespace
}  // namespace korvana
