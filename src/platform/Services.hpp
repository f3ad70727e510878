// The mobile-services layer the game talks to: ads, the game service (leaderboard), sharing
// and a native alert, plus the application itself. Backends supply implementations: the
// headless one records every call, native and web have local stand-ins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvana {

// A list of subscribers keyed by their owner, so that an owner can unsubscribe itself.
template <class... Args>
class Event {
  public:
    void Subscribe(const void* owner, std::function<void(Args...)> fn) {
        Unsubscribe(owner);
        subscribers_.push_back({owner, std::move(fn)});
    }
    void Unsubscribe(const void* owner) {
        std::erase_if(subscribers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Raise(Args... args) const {
        // Copy first: a handler may unsubscribe while we iterate.
        auto copy = subscribers_;
        for (auto& e : copy)
            e.fn(args...);
    }
    size_t Count() const { return subscribers_.size(); }

  private:
    struct Entry {
        const void* owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> subscribers_;
};

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void ShowRewardedAd() = 0;
    // (ad network, placement)
    Event<const std::string&, const std::string&> rewardedAdCompleted;
    Event<const std::string&, const std::string&> rewardedAdSkipped;
};

class GameService {
  public:
    virtual ~GameService() = default;
    virtual bool IsInitialised() = 0;
    virtual void Initialise() = 0;
    virtual void ReportScore(int64_t score, std::string_view leaderboard) = 0;
    virtual void ShowLeaderboard(std::string_view leaderboard) = 0;
    virtual void SignOut() = 0;
};

class SharingService {
  public:
    virtual ~SharingService() = default;
    // Captures the current screen, stores it and returns where.
    virtual std::string SaveScreenshot(std::string_view fileName) = 0;
    virtual void ShareScreenshot(std::string_view fileName, std::string_view message,
                                 std::string_view subject) = 0;
    virtual void ShareImage(std::string_view path, std::string_view message,
                            std::string_view subject) = 0;
};

class AlertService {
  public:
    virtual ~AlertService() = default;
    virtual void Alert(std::string_view title, std::string_view message) = 0;
};

struct Services {
    AdsService& ads;
    GameService& games;
    SharingService& sharing;
    AlertService& alert;
};

}  // namespace korvana
