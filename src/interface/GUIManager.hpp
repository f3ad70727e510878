// The interface controller: every screen element, and the handlers the scene's buttons call.
// One class, its parts in their own files:
//   RunScreens.cpp    counters, powerup buttons, pause, retry, quit, revive offer, finish
//                     menu, mission notifications
//   Shop.cpp          the shop panel, purchases and submarine choice
//   HomeMenus.cpp     start-up, top menu, mission menu, sound buttons, the play trigger
//   ServiceHooks.cpp  ads, leaderboard, sharing, quitting
// Menus are driven through their animators' boolean parameters; the parameter and child
// names ("Visible", "ShowPanel", "Mission Text", ...) are fixed, the animations are the scene's.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

class AudioManager;
class CountdownRing;
class LevelManager;
class MissionManager;
class PlayerManager;
class PowerupManager;

class GUIManager : public ComponentOf<GUIManager> {
  public:
    static constexpr const char* kTypeName = "GUIManager";

    LevelManager* levelManager = nullptr;
    MissionManager* missionManager = nullptr;
    PlayerManager* playerManager = nullptr;
    PowerupManager* powerupManager = nullptr;
    WorldText* hangarDistanceText = nullptr;
    Text* distanceText = nullptr;
    Text* coinText = nullptr;
    Text* finishDistanceText = nullptr;
    Text* finishCoinText = nullptr;
    GameObject* finishNewBest = nullptr;  // shown on the finish menu when the run set a best
    GameObject* mainUI = nullptr;
    std::vector<const Sprite*> arrowSprites;           // 0 collapsed, 1 expanded
    std::vector<const Sprite*> audioSprites;           // 0 sound on, 1 sound off
    std::vector<const Sprite*> ShopSkinButtonSprites;  // 0 in use, 1 owned, 2 for sale
    Animator* overlayAnimator = nullptr;
    Animator* topMenuAnimator = nullptr;
    Animator* shopAnimator = nullptr;
    // Behind the shop and in front of the play area, up while the shop is: a tap beside the
    // shop or on its panel is taken there, and no run starts hidden behind the shop.
    GameObject* shopBackdrop = nullptr;
    Animator* missionMenuAnimator = nullptr;
    Animator* pauseMenuAnimator = nullptr;
    Animator* finishMenuAnimator = nullptr;
    std::array<Animator*, 4> powerupButtons{};  // extra speed, shield, sonic blast, revive
    CountdownRing* reviveCountdown = nullptr;   // empties over the revive offer's time
    std::array<Animator*, 3> missionNotifications{};
    GameObject* shareMenu = nullptr;
    // Mission rows: 0-2 home mission menu, 3-5 pause menu, 6-8 finish menu.
    std::array<GameObject*, 9> missionPanelElements{};
    Text* coinAmmount = nullptr;  // the coins owned, in the shop (the scene's spelling)
    std::array<Text*, 4> ShopOwnedItems{};
    std::array<Image*, 3> shopSubmarineButtons{};
    // The powerups' Buy buttons; they and the submarines for sale dim while out of reach.
    std::array<Animator*, 4> shopBuyButtons{};
    std::vector<Image*> audioButtons;
    std::array<bool, 3> usedMissionNotifications{false, false, false};
    bool inPlayMode = false;
    int collectedCoins = 0;
    int distanceTraveled = 0;
    std::string OneStepScreenshotName = "korvana";
    std::string sampleMessage = "Korvana the Tidewarden #korvana";

    // ---- run screens
    void UpdateDistance(int newDist) { distanceTraveled = newDist; }
    void UpdateCoins(int newCoins) { collectedCoins = newCoins; }
    bool InPlayMode() const { return inPlayMode; }
    void PauseButton();
    void Retry();
    void QuitToMain();
    void ShowPowerup(const std::string& name);
    void ShowAvailablePowerups();
    void UseExtraSpeed(Animator* anim);
    void UseShield(Animator* anim);
    void UseSonicWave(Animator* anim);
    void RevivePlayer();
    void ShowCrashScreen(int distance);
    void ShowMissionComplete(const std::string& text);
    static std::string AddDigitDisplay(int number, int digits);

    // ---- shop
    void ToggleShopMenu();
    void UpdateShopDisplay();
    void BuySpeed(Text* priceTag);
    void BuyShield(Text* priceTag);
    void BuySonicBlast(Text* priceTag);
    void BuyRevive(Text* priceTag);
    void BuySubmarine1();
    void BuySubmarine2(Text* priceTag);
    void BuySubmarine3(Text* priceTag);

    // ---- home menus
    void ChangeTopMenuState(Image* arrowImage);
    void ToggleMissionMenu();
    void ChangeAudioState();
    void UpdateAudioButtons();
    void PlayTrigger(Image* arrowImage);

    // ---- service hooks
    void FreeCoins(Text* priceTag);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);
    void OneStepSharing();
    void ShowLeaderboardUI();
    void SignOut();
    void QuitGame();

    // The interface reads the profile and the sound controller's state at set-up, so it
    // comes after both.
    int SetupOrder() const override { return 100; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;
    void DeclareHandlers(HandlerTable& h) override;

  private:
    // Run screens (RunScreens.cpp)
    void FillMissionPanel(int firstRow);
    void ShowFinishMenu();
    void UsePowerup(Animator* button, int slot, void (PowerupManager::*effect)(),
                    void (AudioManager::*sound)());
    Routine MissionNotificationCountdown(Animator* missionNotification, std::string boolName,
                                         int arrayID);
    Routine Revive();
    // A menu on show plays its hiding animation and is deactivated `time` seconds later; one
    // not on show is left as it is.
    void HideMenuIfShown(Animator* menu, float time);

    // Shop (Shop.cpp)
    void BuyPowerup(Text* priceTag, int slot);
    void BuySubmarine(Text* priceTag, int skin);
    void ChooseSubmarine(int skin);
    // Takes the price shown by the label from the balance; false (and nothing taken) when
    // the label shows no whole number or the balance is short.
    bool SpendCoins(const Text* priceTag);
    int SubmarineButtonSprite(int skin) const;
    // Dims a button whose "Price" label asks more than the balance; a tap on it still
    // changes nothing (SpendCoins refuses).
    void DimIfOutOfReach(Animator* button, bool forSale);

    // Service hooks (ServiceHooks.cpp)
    void ServiceSetUp();
    Routine OneStepShare();

    // Menus (GUIManager.cpp). Hiding a menu deactivates its object once the hiding
    // animation has played; showing it again before then cancels that deactivation, so a
    // shop reopened at once stays open.
    void ShowMenu(Animator* menu, std::string_view parameter);
    void CancelPendingHide(Animator* menu);
    void DisableMenuLater(Animator* menu, float time);
    Routine DisableMenu(Animator* menu, float time);

    struct MenuGenerationEntry {
        Animator* menu;
        int generation;
    };
    std::vector<MenuGenerationEntry> menuGenerations_;
    int& MenuGeneration(Animator* menu);
};

}  // namespace korvana
