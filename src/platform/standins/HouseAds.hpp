// The ads stand-in: house ads for the game itself instead of an ad network.
//   Interstitial: a panel that can be closed after a second. A launch's first finished run and
//   its first three minutes go without one, so a new player's first crash is not met by an ad;
//   after that one at most every three minutes. Requests in between are ignored (as a
//   network's frequency cap would); the game still asks every time.
//   Rewarded ad: a panel counting down three seconds, then the reward (rewardedAdCompleted);
//   its Skip button gives it up (rewardedAdSkipped). Ready whenever one has been loaded.
#pragma once

#include "platform/Services.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

class HouseAds : public AdsService {
  public:
    static constexpr double kInterstitialSpacing = 180;
    static constexpr double kQuietAfterLaunch = 180;
    static constexpr double kCloseAfter = 1;
    static constexpr int kRewardSeconds = 3;
    static constexpr const char* kNetwork = "house";
    static constexpr const char* kPlacement = "Default";

    explicit HouseAds(Overlay& overlay) : overlay_(overlay) {}
    // Makes the panels; the overlay must be attached.
    void BuildPanels();

    void LoadInterstitial() override { interstitialLoaded_ = true; }
    void ShowInterstitial() override;
    void LoadRewardedAd() override { rewardedLoaded_ = true; }
    bool IsRewardedAdReady() override { return rewardedLoaded_; }
    void ShowRewardedAd() override;

  private:
    void BuildInterstitial();
    void BuildRewarded();
    void FinishRewarded(bool watched);

    Overlay& overlay_;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    bool interstitialShownOnce_ = false;
    int interstitialRequests_ = 0;
    double interstitialShownAt_ = 0;
    GameObject* interstitial_ = nullptr;
    GameObject* interstitialClose_ = nullptr;
    GameObject* rewarded_ = nullptr;
    Text* countdown_ = nullptr;
    int secondsShown_ = -1;
};

}  // namespace korvana
