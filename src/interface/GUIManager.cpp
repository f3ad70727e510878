// The interface controller's declarations for the scene and its menu bookkeeping; the
// screens themselves are in RunScreens.cpp, Shop.cpp, HomeMenus.cpp and ServiceHooks.cpp.
#include "interface/GUIManager.hpp"

#include "flow/LevelManager.hpp"
#include "interface/CountdownRing.hpp"
#include "interface/ScreenParts.hpp"
#include "missions/MissionManager.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

// The quoted names are independent of the C++ members: renaming a member leaves its declared name
// alone, while editing the string changes the name under which the field is known.
void GUIManager::DeclareFields(FieldVisitor& f) {
    f.Ref("levelManager", levelManager);
    f.Ref("missionManager", missionManager);
    f.Ref("playerManager", playerManager);
    f.Ref("powerupManager", powerupManager);
    f.Ref("hangarDistanceText", hangarDistanceText);
    f.Ref("distanceText", distanceText);
    f.Ref("coinText", coinText);
    f.Ref("finishDistanceText", finishDistanceText);
    f.Ref("finishCoinText", finishCoinText);
    f.Ref("finishNewBest", finishNewBest);
    f.Ref("mainUI", mainUI);
    f("arrowSprites", arrowSprites);
    f("audioSprites", audioSprites);
    f("ShopSkinButtonSprites", ShopSkinButtonSprites);
    f.Ref("overlayAnimator", overlayAnimator);
    f.Ref("topMenuAnimator", topMenuAnimator);
    f.Ref("shopAnimator", shopAnimator);
    f.Ref("shopBackdrop", shopBackdrop);
    f.Ref("missionMenuAnimator", missionMenuAnimator);
    f.Ref("pauseMenuAnimator", pauseMenuAnimator);
    f.Ref("finishMenuAnimator", finishMenuAnimator);
    f.Ref("powerupButtons", powerupButtons);
    f.Ref("reviveCountdown", reviveCountdown);
    f.Ref("missionNotifications", missionNotifications);
    f.Ref("shareMenu", shareMenu);
    f.Ref("missionPanelElements", missionPanelElements);
    f.Ref("coinAmmount", coinAmmount);
    f.Ref("ShopOwnedItems", ShopOwnedItems);
    f.Ref("shopSubmarineButtons", shopSubmarineButtons);
    f.Ref("shopBuyButtons", shopBuyButtons);
    f.Ref("audioButtons", audioButtons);
    f.State("usedMissionNotifications", usedMissionNotifications);
    f.State("inPlayMode", inPlayMode);
    f.State("collectedCoins", collectedCoins);
    f.State("distanceTraveled", distanceTraveled);
    f("OneStepScreenshotName", OneStepScreenshotName);
    f("sampleMessage", sampleMessage);
}

// Each name is a plain string bound to a method, so the compiler notices a removed method here but
// not a mistyped name.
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

// ---- menus

int& GUIManager::MenuGeneration(Animator* menu) {
    // A linear search that adds a menu at generation 0 the first time it is asked for. The result
    // refers into the list itself, so use or copy it at once: adding another menu may move the
    // entries.
    for (auto& entry : menuGenerations_) {
        if (entry.menu == menu)
            return entry.generation;
    }
    menuGenerations_.push_back({menu, 0});
    return menuGenerations_.back().generation;
}

// Waiting routines are not stopped; raising the number makes each one that noted the earlier value
// end without hiding the menu. A null menu gets no entry.
void GUIManager::CancelPendingHide(Animator* menu) {
    if (menu)
        ++MenuGeneration(menu);
}

// Without the cancel, a menu closed with a one-second delay and reopened after 0.4 seconds would
// vanish 0.6 seconds later. With it, a hide that noted generation 3 finds 4 when it wakes and
// leaves the menu alone.
void GUIManager::ShowMenu(Animator* menu, std::string_view parameter) {
    SetParameter(menu, parameter, true);
    CancelPendingHide(menu);
}

// The null check belongs here because DisableMenu() dereferences the menu without one. Asking for
// a hide does not raise the generation, so two overlapping hides both stay valid and the one with
// the shorter wait takes effect first.
void GUIManager::DisableMenuLater(Animator* menu, float time) {
    if (menu)
        scene().Routines().Start(this, DisableMenu(menu, time));
}

Routine GUIManager::DisableMenu(Animator* menu, float time) {
    // This must be a copy taken before the wait; a reference would follow later changes, and the
    // comparison below could not tell that the menu had been shown again.
    const int generation = MenuGeneration(menu);
    co_await WaitSeconds{time};
    // The generation is looked up afresh, since the list may have grown during the wait. Equal
    // numbers mean that nothing has shown the menu or cancelled its hide in the meantime.
    if (MenuGeneration(menu) == generation)
        menu->gameObject().SetActive(false);
}

}  // namespace korvana
