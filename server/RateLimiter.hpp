// Requests per address: each address has a bucket of `burst` tokens that refills at `perMinute`
// a minute; a request takes one or is refused. The table forgets addresses whose bucket has
// filled again, so it stays as small as the number of recently busy addresses.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace korvana::server {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}

    // True when `address` may make a request at `now` (which then counts).
    bool Allow(const std::string& address, Clock::time_point now);
    // Seconds until `address` may ask again (0 when it may now).
    int SecondsToWait(const std::string& address, Clock::time_point now);
    size_t TrackedAddresses();

  private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void Forget(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace korvana::server
