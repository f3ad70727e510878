// Headless services: every call is written to a call log (for tests and the driver's
// {"log": true}), and tests decide what the services answer.
#pragma once

#include <string>
#include <vector>

#include "platform/Fields.hpp"
#include "platform/Services.hpp"

namespace korvana {

// An append-only list that the recording services below write to by reference. TakeNew moves a
// mark forward instead of erasing, so Calls and Count keep seeing the whole run.
class ServiceCallLog {
  public:
    // The default is an empty array rather than null, so a call without arguments still logs a
    // list.
    void Add(std::string call, Json args = Json::array());
    const std::vector<Json>& Calls() const { return calls_; }
    // Calls made since the last TakeNew.
    std::vector<Json> TakeNew();
    // Counts over the whole log, including calls TakeNew has already returned.
    int Count(std::string_view call) const;

  private:
    std::vector<Json> calls_;
    // Index of the first call TakeNew has not returned; it cannot pass the end, since calls_ only
    // grows.
    size_t taken_ = 0;
};

// Logs the requests and nothing more: showing a rewarded ad here triggers no reward.
class RecordingAds : public AdsService {
  public:
    explicit RecordingAds(ServiceCallLog& log) : log_(log) {}
    void LoadInterstitial() override { log_.Add("ads.LoadInterstitial"); }
    void ShowInterstitial() override { log_.Add("ads.ShowInterstitial"); }
    void LoadRewardedAd() override { log_.Add("ads.LoadRewardedAd"); }
    bool IsRewardedAdReady() override {
        log_.Add("ads.IsRewardedAdReady");
        return rewardedReady;
    }
    void ShowRewardedAd() override { log_.Add("ads.ShowRewardedAd"); }
    // Public so that a test can set the answer; loading or showing an ad does not change it.
    bool rewardedReady = true;

  private:
    ServiceCallLog& log_;
};

// Initialise and SignOut switch the flag that IsInitialised returns. Scores and leaderboard
// requests are logged whatever the flag says.
class RecordingGameService : public GameService {
  public:
    explicit RecordingGameService(ServiceCallLog& log) : log_(log) {}
    // Not logged, unlike IsRewardedAdReady, so asking often leaves no entries.
    bool IsInitialised() override { return initialised; }
    void Initialise() override {
        log_.Add("games.Initialise");
        initialised = true;
    }
    void ReportScore(int64_t score, std::string_view board) override {
        // The view is copied into a string because the log entry outlives the caller's text.
        log_.Add("games.ReportScore", Json::array({score, std::string(board)}));
    }
    void ShowLeaderboard(std::string_view board) override {
        log_.Add("games.ShowLeaderboard", Json::array({std::string(board)}));
    }
    void SignOut() override {
        log_.Add("games.SignOut");
        initialised = false;
    }
    bool initialised = false;

  private:
    ServiceCallLog& log_;
};

class RecordingSharing : public SharingService {
  public:
    explicit RecordingSharing(ServiceCallLog& log) : log_(log) {}
    std::string SaveScreenshot(std::string_view fileName) override {
        log_.Add("sharing.SaveScreenshot", Json::array({std::string(fileName)}));
        // The path is only composed, no file is written: "run1" gives "screenshots/run1.png".
        return "screenshots/" + std::string(fileName) + ".png";
    }
    void ShareScreenshot(std::string_view fileName, std::string_view message,
                         std::string_view subject) override {
        log_.Add("sharing.ShareScreenshot",
                 Json::array({std::string(fileName), std::string(message), std::string(subject)}));
    }
    void ShareImage(std::string_view path, std::string_view message,
                    std::string_view subject) override {
        log_.Add("sharing.ShareImage",
                 Json::array({std::string(path), std::string(message), std::string(subject)}));
    }

  private:
    ServiceCallLog& log_;
};

// Logs under the bare name "alert", without the dotted prefix the other services use.
class RecordingAlert : public AlertService {
  public:
    explicit RecordingAlert(ServiceCallLog& log) : log_(log) {}
    void Alert(std::string_view title, std::string_view message) override {
        log_.Add("alert", Json::array({std::string(title), std::string(message)}));
    }

  private:
    ServiceCallLog& log_;
};

// All four, sharing one call log.
struct RecordingServices {
    // Must stay the first member: the services below bind a reference to it, so it has to be built
    // before them and destroyed after them.
    ServiceCallLog calls;
    RecordingAds ads{calls};
    RecordingGameService games{calls};
    RecordingSharing sharing{calls};
    RecordingAlert alert{calls};
    Services services{ads, games, sharing, alert};
};

}  // namespace korvana
