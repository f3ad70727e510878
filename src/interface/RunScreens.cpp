// The screens of a run: counters, powerup buttons, pause, retry and quit, the revive offer,
// the finish menu and the mission-complete notifications.
#include <string>

#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "interface/CountdownRing.hpp"
#include "interface/GUIManager.hpp"
#include "interface/PowerupSlots.hpp"
#include "interface/ScreenParts.hpp"
#include "missions/MissionManager.hpp"
#include "platform/Saturating.hpp"
#include "powerups/PowerupManager.hpp"
#include "presentation/AudioManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {
namespace {

constexpr const char* kVisible = "Visible";
constexpr int kPauseMissionRows = 3;
constexpr int kFinishMissionRows = 6;
constexpr float kReviveOfferSeconds = 3;
constexpr float kNotificationSeconds = 2;

}  // namespace

std::string GUIManager::AddDigitDisplay(int number, int digits) {
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

void GUIManager::Update() {
    if (!inPlayMode)
        return;
    SetLabel(coinText, AddDigitDisplay(collectedCoins, 4));
    SetLabel(distanceText, AddDigitDisplay(distanceTraveled, 5));
}

void GUIManager::FillMissionPanel(int firstRow) {
    if (!missionManager)
        return;
    const auto texts = missionManager->GetMissionTexts();
    const auto stats = missionManager->GetMissionStats();
    for (int i = 0; i < 3; ++i) {
        const GameObject* row = missionPanelElements[firstRow + i];
        SetLabel(ChildLabel(row, "Mission Text"), texts[i]);
        SetLabel(ChildLabel(row, "Status Text"), stats[i]);
    }
}

// ---- pause, retry, quit

void GUIManager::PauseButton() {
    SetMenuActive(pauseMenuAnimator, true);
    if (Parameter(pauseMenuAnimator, kVisible)) {
        SetParameter(overlayAnimator, kVisible, false);
        SetParameter(pauseMenuAnimator, kVisible, false);
        SetObjectActive(mainUI, true);
        ShowAvailablePowerups();
        if (levelManager)
            levelManager->ResumeLevel();
        DisableMenuLater(pauseMenuAnimator, 0.2f);
        return;
    }
    // No pausing while the wreck sinks or the world is stopping: that is exactly when
    // powerups may not be used either.
    if (!powerupManager || !powerupManager->CanUsePowerup())
        return;
    SetParameter(overlayAnimator, kVisible, true);
    ShowMenu(pauseMenuAnimator, kVisible);
    SetObjectActive(mainUI, false);
    FillMissionPanel(kPauseMissionRows);
    if (levelManager)
        levelManager->PauseLevel();
}

void GUIManager::HideMenuIfShown(Animator* menu, float time) {
    if (!MenuActive(menu))
        return;
    SetParameter(menu, kVisible, false);
    DisableMenuLater(menu, time);
}

void GUIManager::Retry() {
    SetParameter(overlayAnimator, kVisible, false);
    HideMenuIfShown(pauseMenuAnimator, 0.25f);
    HideMenuIfShown(finishMenuAnimator, 1);
    if (powerupManager)
        powerupManager->Reset();
    // A shield up from the pause menu goes down now; else the next run would start with the
    // hull's collider off and the bubble's on while the submarine is open to harm.
    if (playerManager && playerManager->playerVulnerability == PlayerVulnerability::Shielded)
        playerManager->CollapseShield();
    if (levelManager)
        levelManager->Restart();
    collectedCoins = 0;
    SetObjectActive(mainUI, true);
    ShowAvailablePowerups();
}

void GUIManager::QuitToMain() {
    SetObjectActive(shareMenu, true);
    SetParameter(overlayAnimator, kVisible, false);
    HideMenuIfShown(pauseMenuAnimator, 1);
    HideMenuIfShown(finishMenuAnimator, 1);
    // The top menu comes back: a deactivation still pending from the play tap must not
    // take it away again.
    SetMenuActive(topMenuAnimator, true);
    CancelPendingHide(topMenuAnimator);
    SetParameter(topMenuAnimator, "MoveDown", false);
    SetParameter(topMenuAnimator, "Hide", false);
    collectedCoins = 0;
    if (powerupManager)
        powerupManager->Reset();
    if (levelManager)
        levelManager->QuitToMain();
    inPlayMode = false;
    if (playerManager)
        playerManager->CollapseShield();
}

// ---- powerups

void GUIManager::ShowAvailablePowerups() {
    const SaveManager& profile = Profile(scene());
    for (int slot : {kExtraSpeedSlot, kShieldSlot, kSonicBlastSlot}) {
        if (profile.*kPowerupSlots[slot].count > 0)
            SetParameter(powerupButtons[slot], kVisible, true);
    }
}

// Nothing is saved here: the next save of the profile takes the pickup along.
void GUIManager::ShowPowerup(const std::string& name) {
    SaveManager& profile = Profile(scene());
    for (int slot = 0; slot < static_cast<int>(kPowerupSlots.size()); ++slot) {
        if (kPowerupSlots[slot].name != name)
            continue;
        int& count = profile.*kPowerupSlots[slot].count;
        count = SaturatingAdd(count, 1);
        // A revive is offered only after a crash, so it has no button during the run.
        if (slot != kReviveSlot)
            SetParameter(powerupButtons[slot], kVisible, true);
        return;
    }
}

void GUIManager::UseExtraSpeed(Animator* anim) {
    UsePowerup(anim, kExtraSpeedSlot, &PowerupManager::ExtraSpeed, &AudioManager::Playeagle);
}

void GUIManager::UseShield(Animator* anim) {
    UsePowerup(anim, kShieldSlot, &PowerupManager::Shield, &AudioManager::PlayPowerupUsed);
}

void GUIManager::UseSonicWave(Animator* anim) {
    UsePowerup(anim, kSonicBlastSlot, &PowerupManager::SonicBlast, &AudioManager::PlayPowerupUsed);
}

void GUIManager::UsePowerup(Animator* button, int slot, void (PowerupManager::*effect)(),
                            void (AudioManager::*sound)()) {
    if (!powerupManager || !powerupManager->CanUsePowerup())
        return;
    SaveManager& profile = Profile(scene());
    int& count = profile.*kPowerupSlots[slot].count;
    if (count < 1)
        return;
    count -= 1;
    (powerupManager->*effect)();
    if (AudioManager* audio = AudioManager::Instance(scene()))
        (audio->*sound)();
    profile.SaveData();
    // The button comes back with ShowAvailablePowerups() while some are left.
    SetParameter(button, kVisible, false);
}

// ---- crash, revive offer, finish menu

void GUIManager::ShowCrashScreen(int /*distance*/) {
    if (Profile(scene()).revive < 1) {
        ShowFinishMenu();
        return;
    }
    scene().Routines().Start(this, Revive(), "Revive");
}

Routine GUIManager::Revive() {
    SetParameter(powerupButtons[kReviveSlot], kVisible, true);
    if (reviveCountdown)
        reviveCountdown->Begin(kReviveOfferSeconds);
    co_await WaitSeconds{kReviveOfferSeconds};
    SetParameter(powerupButtons[kReviveSlot], kVisible, false);
    ShowFinishMenu();
}

void GUIManager::RevivePlayer() {
    SaveManager& profile = Profile(scene());
    if (profile.revive < 1)
        return;
    profile.revive -= 1;
    profile.SaveData();
    if (AudioManager* audio = AudioManager::Instance(scene()))
        audio->PlayRevive();
    if (powerupManager)
        powerupManager->Revive();
    if (levelManager)
        levelManager->ReviveUsed();
    // The run goes on: the offer must not run out into the finish menu.
    scene().Routines().Stop(this, "Revive");
    SetParameter(powerupButtons[kReviveSlot], kVisible, false);
}

void GUIManager::ShowFinishMenu() {
    scene().GetServices().ads.ShowInterstitial();
    SetObjectActive(mainUI, false);
    SetParameter(overlayAnimator, kVisible, true);
    SetMenuActive(finishMenuAnimator, true);
    ShowMenu(finishMenuAnimator, kVisible);
    // Before LevelEnded(), which replaces the missions the run completed.
    FillMissionPanel(kFinishMissionRows);
    SetLabel(finishDistanceText, std::to_string(distanceTraveled) + "M");
    SetLabel(finishCoinText, std::to_string(collectedCoins));
    const int bestBefore = Profile(scene()).bestDistance;
    if (levelManager)
        levelManager->LevelEnded();
    SetObjectActive(finishNewBest, Profile(scene()).bestDistance > bestBefore);
    SetLabel(hangarDistanceText, std::to_string(Profile(scene()).bestDistance) + " M");
    collectedCoins = 0;
}

// ---- mission notifications

void GUIManager::ShowMissionComplete(const std::string& text) {
    for (int i = 0; i < static_cast<int>(usedMissionNotifications.size()); ++i) {
        if (usedMissionNotifications[i])
            continue;
        usedMissionNotifications[i] = true;
        Animator* notification = missionNotifications[i];
        SetLabel(ChildLabel(notification ? &notification->gameObject() : nullptr, "Text"), text);
        scene().Routines().Start(
            this, MissionNotificationCountdown(notification, "Pos" + std::to_string(i + 1), i));
        return;
    }
    // All three slots are showing: this completion goes unannounced.
}

Routine GUIManager::MissionNotificationCountdown(Animator* missionNotification,
                                                 std::string boolName, int arrayID) {
    SetParameter(missionNotification, boolName, true);
    co_await WaitSeconds{kNotificationSeconds};
    SetParameter(missionNotification, boolName, false);
    usedMissionNotifications[arrayID] = false;
}

}  // namespace korvana
