// The screens of a run: counters, pause, the revive offer and the finish menu, retry and
// quit, notifications and the powerup buttons.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameContext.hpp"
#include "interface/InterfaceGame.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// ---- counters

struct DigitCase {
    int number;
    // The least width, not a limit: 7 with 4 digits becomes "0007", and 100000 with 5 keeps its
    // six digits.
    int digits;
    const char* shown;
};

class InterfaceDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(InterfaceDigits, AreZeroFilledAndNeverCut) {
    const DigitCase& c = GetParam();
    EXPECT_EQ(GUIManager::AddDigitDisplay(c.number, c.digits), c.shown);
}

// The pairs 9999 with 4 and 99999 with 5 fill the width exactly. One more than the latter, 100000,
// is the first number that outgrows it.
INSTANTIATE_TEST_SUITE_P(Interface, InterfaceDigits,
                         ::testing::Values(DigitCase{0, 4, "0000"}, DigitCase{7, 4, "0007"},
                                           DigitCase{9999, 4, "9999"}, DigitCase{99999, 5, "99999"},
                                           DigitCase{100000, 5, "100000"},
                                           DigitCase{123456, 5, "123456"}));

TEST(InterfaceCounters, AreRedrawnEveryFrameOfPlayModeOnly) {
    InterfaceGame g;
    g.gui->UpdateCoins(7);
    g.gui->UpdateDistance(100000);
    g.Frame();
    EXPECT_EQ(g.Label("UI/Main/Coins"), "");  // the home screen leaves them alone

    // The figures are handed over again once the run is on, so the check does not depend on what
    // starting a run does with the earlier ones. Coins are shown with four digits, the distance
    // with five.
    g.StartRun();
    g.gui->UpdateCoins(7);
    g.gui->UpdateDistance(99999);
    g.Frame();
    EXPECT_EQ(g.Label("UI/Main/Coins"), "0007");
    EXPECT_EQ(g.Label("UI/Main/Distance"), "99999");
    g.gui->UpdateDistance(100000);
    g.Frame();
    EXPECT_EQ(g.Label("UI/Main/Distance"), "100000");
}

// ---- pause

TEST(InterfacePause, PausesTheRunAndResumesIt) {
    // PauseButton is a toggle: the first press pauses and the second resumes, so each state the
    // first one changes is checked again after the second.
    InterfaceGame g;
    g.StartRun();
    g.gui->PauseButton();
    EXPECT_TRUE(g.Active("UI/Pause"));
    EXPECT_TRUE(g.Param("UI/Pause", "Visible"));
    EXPECT_TRUE(g.Param("UI/Overlay", "Visible"));
    EXPECT_FALSE(g.Active("UI/Main"));
    EXPECT_EQ(g.sub->playerState, PlayerState::Disabled);
    EXPECT_TRUE(g.powerups->paused);
    // The pause menu has mission rows of its own, from Row4 on, and they must be filled when it
    // opens.
    EXPECT_EQ(g.Label("UI/Row4/Mission Text"), "Buy a shield");
    EXPECT_EQ(g.Label("UI/Row5/Status Text"), "0/20");

    g.gui->PauseButton();
    EXPECT_FALSE(g.Param("UI/Pause", "Visible"));
    EXPECT_TRUE(g.OnTheRunScreen());
    EXPECT_FALSE(g.powerups->paused);
    // The run is steerable again at once, while the menu plays its closing animation over it and
    // goes off between 0.15 and 0.25 s later.
    EXPECT_TRUE(g.ClosesIn("UI/Pause", 0.15, 0.1));
}

TEST(InterfacePause, IsRefusedWhileTheWreckSinks) {
    InterfaceGame g;
    g.StartRun();
    // What the submarine's wrecking contact leaves behind.
    g.sub->powerupUsage = PowerupUsage::Disabled;
    // The fixture has no world to crash into, so the state is set by hand. The submarine's
    // playerState stays Enabled here, which is why OnTheRunScreen can still hold after the refused
    // press.
    g.sub->playerStatus = PlayerStatus::Sinking;
    g.gui->PauseButton();
    EXPECT_FALSE(g.Param("UI/Pause", "Visible"));
    EXPECT_TRUE(g.OnTheRunScreen());
    EXPECT_FALSE(g.powerups->paused);
}

// ---- crash, revive offer, finish menu

TEST(InterfaceCrash, WithoutARevivePutsUpTheFinishMenuTwoAndAHalfSecondsAfterTheWreckSettles) {
    InterfaceGame g({{"Best Distance", 40}});
    g.StartRun();
    // This goes to the interface alone, not to the run controller. The finish menu therefore
    // reports 123 while the best distance in the hangar stays at the stored 40.
    g.gui->UpdateDistance(123);
    g.run->CoinCollected({0, 0});
    g.run->CoinCollected({0, 0});
    // The wait of 2.5 s starts here. The checks stand on both sides of it, at 2.4 s and at 2.55 s,
    // and the interstitial must come with the menu, not before it.
    g.run->StopLevel();
    g.Seconds(2.4);
    EXPECT_FALSE(g.Active("UI/Finish"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 0);
    g.Seconds(0.15);
    EXPECT_TRUE(g.Active("UI/Finish"));
    EXPECT_TRUE(g.Param("UI/Finish", "Visible"));
    EXPECT_TRUE(g.Param("UI/Overlay", "Visible"));
    EXPECT_FALSE(g.Active("UI/Main"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 1);
    // The finish menu has its own formats: no space before the M, unlike the hangar's "40 M", and
    // a plain 2 where the counter during the run would read "0002".
    EXPECT_EQ(g.Label("UI/Finish/Distance"), "123M");
    EXPECT_EQ(g.Label("UI/Finish/Coins"), "2");
    EXPECT_EQ(g.Label("UI/Row7/Mission Text"), "Buy a shield");
    EXPECT_EQ(g.Label("UI/Row8/Status Text"), "2/20");
    // The run is stored: its coins join the balance.
    EXPECT_EQ(g.store.GetInt("Coin ammount"), 1502);
    EXPECT_EQ(g.Get<WorldText>("Hangar")->text, "40 M");
    // Storing the run must also empty the interface's count. The two coins have already been added
    // to the 1500.
    EXPECT_EQ(g.gui->collectedCoins, 0);
}

TEST(InterfaceCrash, WithAReviveOffersItForThreeSecondsThenFinishes) {
    InterfaceGame g({{"Revive", 1}});
    g.StartRun();
    g.run->StopLevel();
    // The offer appears at 2.5 s and lasts until 5.5 s after StopLevel. The three checks fall at
    // 2.55 s, just after it appears, at 5.45 s, just before it ends, and at 5.6 s, when the finish
    // menu has taken its place.
    g.Seconds(2.55);
    EXPECT_TRUE(g.PowerupButton(3)->GetBool("Visible"));
    EXPECT_FALSE(g.Active("UI/Finish"));
    g.Seconds(2.9);
    EXPECT_TRUE(g.PowerupButton(3)->GetBool("Visible"));
    EXPECT_FALSE(g.Active("UI/Finish"));
    g.Seconds(0.15);
    EXPECT_FALSE(g.PowerupButton(3)->GetBool("Visible"));
    EXPECT_TRUE(g.Active("UI/Finish"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 1);
    EXPECT_EQ(g.Profile().revive, 1);  // unused revives stay in stock
}

TEST(InterfaceCrash, ARevivePressedInTimeKeepsTheFinishMenuAway) {
    InterfaceGame g({{"Revive", 2}});
    g.StartRun();
    g.run->StopLevel();
    // Four seconds lie inside the offer, which runs from 2.5 to 5.5 s. The ten seconds after the
    // press go well past its end, so a finish menu that was still pending would show up.
    g.Seconds(4);
    g.gui->RevivePlayer();
    EXPECT_EQ(g.Profile().revive, 1);
    EXPECT_EQ(g.store.DurableInt("Revive"), 1);
    EXPECT_FALSE(g.PowerupButton(3)->GetBool("Visible"));
    EXPECT_TRUE(g.powerups->PowerupUsed());  // the revive's sonic blast
    g.Seconds(10);
    EXPECT_FALSE(g.Active("UI/Finish"));
    EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), 0);
    EXPECT_TRUE(g.gui->InPlayMode());
}

TEST(InterfaceCrash, ReviveWithNoneInStockDoesNothing) {
    InterfaceGame g;
    g.StartRun();
    // The stock must stay at 0 instead of falling to -1, and the sonic blast that goes with a
    // revive must not be set off.
    g.gui->RevivePlayer();
    EXPECT_EQ(g.Profile().revive, 0);
    EXPECT_EQ(g.store.DurableInt("Revive"), 0);
    EXPECT_FALSE(g.powerups->PowerupUsed());
}

TEST(InterfaceCrash, EveryFinishedRunAsksForAnInterstitial) {
    InterfaceGame g;
    for (int run = 1; run <= 2; ++run) {
        g.StartRun();
        // Called directly to skip the 2.5 s wait. The count has to equal the run's number after
        // each round, so one interstitial is asked for per finished run.
        g.gui->ShowCrashScreen(0);
        EXPECT_EQ(g.services.calls.Count("ads.ShowInterstitial"), run);
        g.gui->Retry();
    }
    // Two were shown, but the one load is still that of start-up: the interface asks for no
    // further load after showing one.
    EXPECT_EQ(g.services.calls.Count("ads.LoadInterstitial"), 1);
}

// ---- retry and quit

TEST(InterfaceRetry, StartsTheNextRunWithoutLeavingPlayMode) {
    InterfaceGame g;
    g.StartRun();
    g.gui->ShowCrashScreen(0);
    g.gui->Retry();
    EXPECT_TRUE(g.gui->InPlayMode());
    EXPECT_TRUE(g.OnTheRunScreen());
    EXPECT_FALSE(g.Param("UI/Finish", "Visible"));
    // The next run has already begun while the finish menu is still closing, so it has to go off
    // by itself between 0.9 and 1.05 s after Retry.
    EXPECT_TRUE(g.ClosesIn("UI/Finish", 0.9, 0.15));
}

TEST(InterfaceQuit, FromThePauseMenuCollapsesTheShieldAndLeavesPlayModeWithoutStoringTheRun) {
    InterfaceGame g({{"Shield", 1}});
    g.StartRun();
    g.gui->UseShield(g.PowerupButton(1));
    // The shield starts at scale 0 and needs play time to grow. Reading its full size here gives
    // the later 0 a meaning: it must have collapsed after quitting.
    g.Seconds(0.5);
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.x, 1);
    g.run->CoinCollected({0, 0});
    g.gui->PauseButton();
    g.gui->QuitToMain();
    g.Seconds(0.5);
    EXPECT_EQ(g.Object("Sub/Shield").transform().localScale.x, 0);
    EXPECT_FALSE(g.gui->InPlayMode());
    EXPECT_TRUE(g.Active("UI/Share"));
    EXPECT_TRUE(g.Active("UI/Top"));
    EXPECT_FALSE(g.Param("UI/Top", "Hide"));
    EXPECT_FALSE(g.Param("UI/Top", "MoveDown"));
    // The coin collected above is dropped: the balance is 1500, not 1501, since the run was left
    // and not finished.
    EXPECT_EQ(g.store.GetInt("Coin ammount"), 1500);
    // With the half second above this makes 1.5 s since quitting, enough for the pause menu to
    // finish closing.
    g.Seconds(1);
    EXPECT_FALSE(g.Active("UI/Pause"));
}

TEST(InterfaceQuit, SoonAfterThePlayTapKeepsTheTopMenu) {
    InterfaceGame g;
    g.StartRun();
    g.gui->PauseButton();
    g.gui->QuitToMain();
    // The play tap lets the top menu go off about a second later. Quitting comes before that, so
    // the pending switch-off must not take effect on the home screen. Two seconds go past the
    // moment when it would have.
    g.Seconds(2);
    EXPECT_TRUE(g.Active("UI/Top"));
}

// ---- notifications

TEST(InterfaceNotifications, ShowThreeAtOnceAndDropAFourth) {
    // The four texts come with no time between them, so the fourth finds all three slots taken.
    // Slot n is shown through its own parameter: UI/Note1 by Pos1, UI/Note2 by Pos2.
    InterfaceGame g;
    for (const char* text : {"First", "Second", "Third", "Fourth"})
        g.gui->ShowMissionComplete(text);
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string note = "UI/Note" + std::to_string(slot);
        EXPECT_TRUE(g.Param(note, "Pos" + std::to_string(slot))) << note;
    }
    EXPECT_EQ(g.Label("UI/Note1/Text"), "First");
    EXPECT_EQ(g.Label("UI/Note2/Text"), "Second");
    EXPECT_EQ(g.Label("UI/Note3/Text"), "Third");

    // After about two seconds the slots are free again. "Fifth" then takes the first one, which
    // shows that "Fourth" was dropped and not kept waiting for a slot.
    g.Seconds(2.05);
    EXPECT_FALSE(g.Param("UI/Note1", "Pos1"));
    EXPECT_FALSE(g.Param("UI/Note3", "Pos3"));
    g.gui->ShowMissionComplete("Fifth");
    EXPECT_EQ(g.Label("UI/Note1/Text"), "Fifth");
    EXPECT_TRUE(g.Param("UI/Note1", "Pos1"));
}

// ---- powerups

struct PickupCase {
    const char* name;
    // A pointer to member lets one test body read whichever count the case names, as p.*count.
    int SaveManager::*count;  // null: nothing is gained
    int button;               // -1: no button appears
};

class InterfacePickups : public ::testing::TestWithParam<PickupCase> {};

TEST_P(InterfacePickups, AddToTheInventoryAndShowTheirButton) {
    const PickupCase& c = GetParam();
    InterfaceGame g;
    g.StartRun();
    g.gui->ShowPowerup(c.name);
    const SaveManager& p = g.Profile();
    // The sum over all four counts catches a pickup added to the wrong one as well: it must be 1
    // for a known powerup and 0 for a name such as "Coin".
    EXPECT_EQ(p.extraSpeed + p.shield + p.sonicWave + p.revive, c.count ? 1 : 0);
    if (c.count) {
        EXPECT_EQ(p.*c.count, 1);
    }
    // All four buttons are looked at, so a case also fails when a button other than its own
    // appears. For -1 no index matches and each must stay hidden.
    for (int button = 0; button < 4; ++button)
        EXPECT_EQ(g.PowerupButton(button)->GetBool("Visible"), button == c.button) << button;
    // Not saved: the next save of the profile takes the pickup along.
    for (const char* key : {"Extra Speed", "Shield", "Sonic Wave", "Revive"})
        EXPECT_EQ(g.store.GetInt(key), 0) << key;
}

// The names are those ShowPowerup takes, and they differ from the profile's in places:
// "SonicBlast" raises sonicWave. "Revive" adds to the stock but shows no button, because slot 3 is
// kept for the offer after a crash.
INSTANTIATE_TEST_SUITE_P(Interface, InterfacePickups,
                         ::testing::Values(PickupCase{"ExtraSpeed", &SaveManager::extraSpeed, 0},
                                           PickupCase{"Shield", &SaveManager::shield, 1},
                                           PickupCase{"SonicBlast", &SaveManager::sonicWave, 2},
                                           PickupCase{"Revive", &SaveManager::revive, -1},
                                           PickupCase{"Coin", nullptr, -1},
                                           PickupCase{"", nullptr, -1}));

TEST(InterfacePowerupButtons, ShowForOwnedPowerupsWhenTheRunStarts) {
    InterfaceGame g({{"Extra Speed", 2}, {"Sonic Wave", 1}, {"Revive", 3}});
    g.StartRun();
    EXPECT_TRUE(g.PowerupButton(0)->GetBool("Visible"));
    EXPECT_FALSE(g.PowerupButton(1)->GetBool("Visible"));
    EXPECT_TRUE(g.PowerupButton(2)->GetBool("Visible"));
    // Three revives are in stock, yet the button stays hidden: it belongs to the offer after a
    // crash, not to the start of a run.
    EXPECT_FALSE(g.PowerupButton(3)->GetBool("Visible"));
}

TEST(InterfacePowerupButtons, UseOneSaveAndHideTheButton) {
    InterfaceGame g({{"Extra Speed", 2}});
    g.StartRun();
    g.gui->UseExtraSpeed(g.PowerupButton(0));
    EXPECT_EQ(g.Profile().extraSpeed, 1);
    EXPECT_EQ(g.store.DurableInt("Extra Speed"), 1);
    EXPECT_TRUE(g.powerups->PowerupUsed());
    // Hidden although one extra speed is left: a use takes the button away whatever remains in
    // stock.
    EXPECT_FALSE(g.PowerupButton(0)->GetBool("Visible"));
}

TEST(InterfacePowerupButtons, DoNothingWithNoneLeftOrWhilePowerupsMayNotBeUsed) {
    InterfaceGame g({{"Shield", 1}});
    g.StartRun();
    g.gui->ShowPowerup("SonicBlast");
    // The pickup put the button up with one in stock. Emptying the stock behind it gives a visible
    // button with nothing to use, so the press meets the stock check alone.
    g.Profile().sonicWave = 0;
    g.gui->UseSonicWave(g.PowerupButton(2));
    EXPECT_TRUE(g.PowerupButton(2)->GetBool("Visible"));

    // One shield is owned here, so an empty stock cannot be the reason for the refusal. It has to
    // come from powerupUsage, and both the count and the button must stay as they were.
    g.sub->powerupUsage = PowerupUsage::Disabled;
    g.gui->UseShield(g.PowerupButton(1));
    EXPECT_EQ(g.Profile().shield, 1);
    EXPECT_TRUE(g.PowerupButton(1)->GetBool("Visible"));
    EXPECT_FALSE(g.powerups->PowerupUsed());
}

}  // namespace
}  // namespace korvana
