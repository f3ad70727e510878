// Where the interface meets the mobile services and the application: ads, the leaderboard,
// sharing and quitting.
#include "flow/GameContext.hpp"
#include "interface/GUIManager.hpp"
#include "interface/ScreenParts.hpp"
#include "platform/Saturating.hpp"

namespace korvana {
namespace {

constexpr const char* kLeaderboard = "Korvana";
constexpr int kRewardedAdCoins = 400;

}  // namespace

// The only load requests of the game: ads are not reloaded after they are shown.
void GUIManager::ServiceSetUp() {
    Services& services = scene().GetServices();
    services.ads.LoadInterstitial();
    services.ads.LoadRewardedAd();
    services.games.ReportScore(Profile(scene()).bestDistance, kLeaderboard);
}

// A reward reaches the profile only while the interface is active.
void GUIManager::OnEnable() {
    AdsService& ads = scene().GetServices().ads;
    ads.rewardedAdCompleted.Subscribe(
        this, [this](const std::string& network, const std::string& placement) {
            RewardedAdCompletedHandler(network, placement);
        });
    ads.rewardedAdSkipped.Subscribe(
        this, [this](const std::string& network, const std::string& placement) {
            RewardedAdSkippedHandler(network, placement);
        });
}

void GUIManager::OnDisable() {
    AdsService& ads = scene().GetServices().ads;
    ads.rewardedAdCompleted.Unsubscribe(this);
    ads.rewardedAdSkipped.Unsubscribe(this);
}

void GUIManager::FreeCoins(Text* /*priceTag*/) {
    AdsService& ads = scene().GetServices().ads;
    if (ads.IsRewardedAdReady())
        ads.ShowRewardedAd();
}

void GUIManager::RewardedAdCompletedHandler(const std::string& /*network*/,
                                            const std::string& /*placement*/) {
    SaveManager& profile = Profile(scene());
    profile.coinAmmount = SaturatingAdd(profile.coinAmmount, kRewardedAdCoins);
    profile.SaveData();
    UpdateShopDisplay();
}

void GUIManager::RewardedAdSkippedHandler(const std::string& /*network*/,
                                          const std::string& /*placement*/) {}

void GUIManager::OneStepSharing() {
    scene().Routines().Start(this, OneStepShare());
}

// The share controls stay out of the picture, and are always back afterwards.
Routine GUIManager::OneStepShare() {
    SetObjectActive(shareMenu, false);
    co_await EndOfFrame{};
    scene().GetServices().sharing.ShareScreenshot(OneStepScreenshotName, sampleMessage, "");
    SetObjectActive(shareMenu, true);
}

// Not signed in: the press starts the sign-in, and the player presses again afterwards.
void GUIManager::ShowLeaderboardUI() {
    GameService& games = scene().GetServices().games;
    if (games.IsInitialised()) {
        games.ShowLeaderboard(kLeaderboard);
    } else {
        games.Initialise();
    }
}

// One button signs out and in.
void GUIManager::SignOut() {
    GameService& games = scene().GetServices().games;
    if (games.IsInitialised()) {
        games.SignOut();
        scene().GetLog().Write("SignOut");
    } else {
        games.Initialise();
        scene().GetLog().Write("Signin");
    }
}

void GUIManager::QuitGame() {
    scene().application.quitRequested = true;
    scene().GetLog().Write("Game is exiting");
}

}  // namespace korvana
