// The interface controller's declarations for the scene and its menu bookkeeping; the
// screens themselves are in RunScreens.cpp, Shop.cpp, HomeMenus.cpp and ServiceHooks.cpp.
#include "interface/GUIManager.hpp"

#include "flow/LevelManager.hpp"
#include "flow/SceneReferences.hpp"
#include "interface/CountdownRing.hpp"
#include "interface/ScreenParts.hpp"
#include "missions/MissionManager.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

void GUIManager::DeclareFields(FieldVisitor& f) {
    f("levelManager", levelManager);
    f("missionManager", missionManager);
    f("playerManager", playerManager);
    f("powerupManager", powerupManager);
    f("hangarDistanceText", hangarDistanceText);
    f("distanceText", distanceText);
    f("coinText", coinText);
    f("finishDistanceText", finishDistanceText);
    f("finishCoinText", finishCoinText);
    f("finishNewBest", finishNewBest);
    f("mainUI", mainUI);
    f("arrowSprites", arrowSprites);
    f("audioSprites", audioSprites);
    f("ShopSkinButtonSprites", ShopSkinButtonSprites);
    f("overlayAnimator", overlayAnimator);
    f("topMenuAnimator", topMenuAnimator);
    f("shopAnimator", shopAnimator);
    f("shopBackdrop", shopBackdrop);
    f("missionMenuAnimator", missionMenuAnimator);
    f("pauseMenuAnimator", pauseMenuAnimator);
    f("finishMenuAnimator", finishMenuAnimator);
    f("powerupButtons", powerupButtons);
    f("reviveCountdown", reviveCountdown);
    f("missionNotifications", missionNotifications);
    f("shareMenu", shareMenu);
    f("missionPanelElements", missionPanelElements);
    f("coinAmmount", coinAmmount);
    f("ShopOwnedItems", ShopOwnedItems);
    f("shopSubmarineButtons", shopSubmarineButtons);
    f("shopBuyButtons", shopBuyButtons);
    f("audioButtons", audioButtons);
    f("usedMissionNotifications", usedMissionNotifications);
    f("inPlayMode", inPlayMode);
    f("collectedCoins", collectedCoins);
    f("distanceTraveled", distanceTraveled);
    f("OneStepScreenshotName", OneStepScreenshotName);
    f("sampleMessage", sampleMessage);
}

void GUIManager::DeclareHandlers(HandlerTable& h) {
    // Run screens
    h.Add("PauseButton", &GUIManager::PauseButton);
    h.Add("Retry", &GUIManager::Retry);
    h.Add("QuitToMain", &GUIManager::QuitToMain);
    h.Add("UseExtraSpeed", &GUIManager::UseExtraSpeed);
    h.Add("UseShield", &GUIManager::UseShield);
    h.Add("UseSonicWave", &GUIManager::UseSonicWave);
    h.Add("RevivePlayer", &GUIManager::RevivePlayer);
    // Shop
    h.Add("ToggleShopMenu", &GUIManager::ToggleShopMenu);
    h.Add("BuySpeed", &GUIManager::BuySpeed);
    h.Add("BuyShield", &GUIManager::BuyShield);
    h.Add("BuySonicBlast", &GUIManager::BuySonicBlast);
    h.Add("BuyRevive", &GUIManager::BuyRevive);
    h.Add("BuySubmarine1", &GUIManager::BuySubmarine1);
    h.Add("BuySubmarine2", &GUIManager::BuySubmarine2);
    h.Add("BuySubmarine3", &GUIManager::BuySubmarine3);
    // Home menus
    h.Add("ChangeTopMenuState", &GUIManager::ChangeTopMenuState);
    h.Add("ToggleMissionMenu", &GUIManager::ToggleMissionMenu);
    h.Add("ChangeAudioState", &GUIManager::ChangeAudioState);
    h.Add("PlayTrigger", &GUIManager::PlayTrigger);
    // Service hooks
    h.Add("FreeCoins", &GUIManager::FreeCoins);
    h.Add("OneStepSharing", &GUIManager::OneStepSharing);
    h.Add("ShowLeaderboardUI", &GUIManager::ShowLeaderboardUI);
    h.Add("SignOut", &GUIManager::SignOut);
    h.Add("QuitGame", &GUIManager::QuitGame);
}

void GUIManager::ReportUnsetElements() const {
    ReportUnset(*this, {{"levelManager", levelManager},
                        {"missionManager", missionManager},
                        {"playerManager", playerManager},
                        {"powerupManager", powerupManager},
                        {"hangarDistanceText", hangarDistanceText},
                        {"distanceText", distanceText},
                        {"coinText", coinText},
                        {"finishDistanceText", finishDistanceText},
                        {"finishCoinText", finishCoinText},
                        {"mainUI", mainUI},
                        {"overlayAnimator", overlayAnimator},
                        {"topMenuAnimator", topMenuAnimator},
                        {"shopAnimator", shopAnimator},
                        {"missionMenuAnimator", missionMenuAnimator},
                        {"pauseMenuAnimator", pauseMenuAnimator},
                        {"finishMenuAnimator", finishMenuAnimator},
                        {"shareMenu", shareMenu},
                        {"coinAmmount", coinAmmount}});
}

// ---- menus

int& GUIManager::MenuGeneration(Animator* menu) {
    for (auto& entry : menuGenerations_) {
        if (entry.menu == menu)
            return entry.generation;
    }
    menuGenerations_.push_back({menu, 0});
    return menuGenerations_.back().generation;
}

void GUIManager::CancelPendingHide(Animator* menu) {
    if (menu)
        ++MenuGeneration(menu);
}

void GUIManager::ShowMenu(Animator* menu, std::string_view parameter) {
    SetParameter(menu, parameter, true);
    CancelPendingHide(menu);
}

void GUIManager::DisableMenuLater(Animator* menu, float time) {
    if (menu)
        scene().Routines().Start(this, DisableMenu(menu, time));
}

Routine GUIManager::DisableMenu(Animator* menu, float time) {
    const int generation = MenuGeneration(menu);
    co_await WaitSeconds{time};
    if (MenuGeneration(menu) == generation)
        menu->gameObject().SetActive(false);
}

}  // namespace korvana
