/*
 * Builds two modal ad panels once, then shows them on request, with a clock tick on each panel
 * changing it while it is up. The show methods decide whether an ad may appear and reset its
 * panel. An interstitial ends silently at its Close button, while a rewarded ad ends in
 * FinishRewarded, which raises one of two events. BuildPanels must run before an ad is shown, as
 * the show methods use the panel pointers.
 */
#include "platform/standins/HouseAds.hpp"

#include <cmath>
#include <string>

#include "platform/standins/PanelClock.hpp"

namespace korvana {

using namespace overlay_colours;

namespace {

constexpr Vec2 kPanelSize{820, 440};
constexpr const char* kGameName = "Korvana the Tidewarden";

void AddHouseAdFace(Overlay& overlay, GameObject& panel, const char* pitch) {
    // In from the panel's rounded corner, clear of its rim.
    Text& tag = overlay.AddLabel(panel, "Tag", {-284, 180}, {200, 30}, 18, kFrame);
    tag.text = "House ad";
    tag.style.align = TextAlign::Left;
    overlay.AddLabel(panel, "Title", {0, 110}, {760, 70}, 46, kTitle).text = kGameName;
    overlay.AddLabel(panel, "Pitch", {0, 10}, {700, 110}, 28).text = pitch;
}

}  // namespace

void HouseAds::BuildPanels() {
    BuildInterstitial();
    BuildRewarded();
}

void HouseAds::BuildInterstitial() {
    interstitial_ = &overlay_.AddModalPanel("Interstitial", kPanelSize);
    AddHouseAdFace(overlay_, *interstitial_,
                   "Hold to climb, let go to dive. Dodge the rocks, the mines and the torpedoes "
                   "- how far down the trench can you go?");
    GameObject* panel = interstitial_;
    Button& close =
        overlay_.AddButton(*interstitial_, "Close", "Close", {0, -150},
                           {220, Overlay::kButtonHeight}, [this, panel] { overlay_.Hide(*panel); });
    interstitialClose_ = &close.gameObject();
    GameObject* closeButton = interstitialClose_;
    // The button appears once the panel has been up for kCloseAfter seconds; ShowInterstitial
    // hides it first, so one left over from the last showing cannot be pressed early.
    overlay_.ClockOf(*interstitial_).tick = [closeButton](double shownFor) {
        closeButton->SetActive(shownFor >= kCloseAfter);
    };
}

void HouseAds::BuildRewarded() {
    rewarded_ = &overlay_.AddModalPanel("RewardedAd", kPanelSize);
    AddHouseAdFace(overlay_, *rewarded_,
                   "Thanks for diving with us. Stay to the end of the countdown for your reward.");
    countdown_ = &overlay_.AddLabel(*rewarded_, "Countdown", {-120, -150}, {380, 64}, 30, kTitle);
    overlay_.AddButton(*rewarded_, "Skip", "Skip", {250, -150}, {200, Overlay::kButtonHeight},
                       [this] { FinishRewarded(false); });
    overlay_.ClockOf(*rewarded_).tick = [this](double shownFor) {
        // Rounding down changes the number on whole seconds: 0.4 s gives 3, 1.2 s gives 2, and 3.0
        // s gives 0, which pays the reward.
        int left = kRewardSeconds - static_cast<int>(std::floor(shownFor));
        if (left <= 0) {
            FinishRewarded(true);
            return;
        }
        // A new text only when the number changes.
        if (left != secondsShown_) {
            secondsShown_ = left;
            countdown_->text = "Reward in " + std::to_string(left);
        }
    };
}

void HouseAds::ShowInterstitial() {
    if (!overlay_.CanShow("interstitial") || !interstitialLoaded_ ||
        overlay_.Showing(*interstitial_))
        return;
    // Requests turned away above are not counted, so the first one counted is the first made with
    // an ad loaded and the panel free.
    ++interstitialRequests_;
    double now = overlay_.GetScene().Time().time;
    // With requests at 100, 200, 300 and 390 s, the first is refused here, the second is shown,
    // the third comes only 100 s after it and is refused below, and the fourth is shown.
    if (interstitialRequests_ == 1 || now < kQuietAfterLaunch)
        return;
    if (interstitialShownOnce_ && now - interstitialShownAt_ < kInterstitialSpacing)
        return;
    interstitialShownOnce_ = true;
    interstitialShownAt_ = now;
    interstitialClose_->SetActive(false);
    overlay_.Show(*interstitial_);
}

void HouseAds::ShowRewardedAd() {
    if (!overlay_.CanShow("rewarded ad") || !rewardedLoaded_ || overlay_.Showing(*rewarded_))
        return;
    // Label and number are reset together; otherwise a second ad would open with the last number
    // of the one before.
    secondsShown_ = kRewardSeconds;
    countdown_->text = "Reward in " + std::to_string(kRewardSeconds);
    overlay_.Show(*rewarded_);
}

void HouseAds::FinishRewarded(bool watched) {
    // Whichever of Skip and the countdown comes first ends the ad, and a later call raises
    // nothing. The panel is hidden before the event, so a handler that asks for another ad does
    // not find this one still showing.
    if (!overlay_.Showing(*rewarded_))
        return;
    overlay_.Hide(*rewarded_);
    if (watched)
        rewardedAdCompleted.Raise(kNetwork, kPlacement);
    else
        rewardedAdSkipped.Raise(kNetwork, kPlacement);
}

}  // namespace korvana
