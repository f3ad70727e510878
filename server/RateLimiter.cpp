/*
 * Keeps one token bucket per address and refills it by arithmetic when it is looked at, so no
 * timer is needed. The public methods take the mutex; Refilled and Forget rely on it being held
 * already.
 */
#include "server/RateLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace korvana::server {

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    double seconds = std::chrono::duration<double>(now - bucket.at).count();
    // A `now` earlier than the bucket's time counts as no time passed, so it cannot take tokens
    // away.
    return std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Sweeping comes before the insert, since a new bucket is full and would be swept away itself.
    Forget(now);
    Bucket& bucket = buckets_.try_emplace(address, Bucket{burst_, now}).first->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.at = now;
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    return true;
}

int RateLimiter::SecondsToWait(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(address);
    if (it == buckets_.end())
        return 0;
    double missing = 1.0 - Refilled(it->second, now);
    // At 6 a minute, 0.25 tokens lack 0.75, which takes 7.5 seconds and rounds up to 8.
    return missing <= 0 ? 0 : static_cast<int>(std::ceil(missing / perSecond_));
}

size_t RateLimiter::TrackedAddresses() {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

// A full bucket says nothing a fresh one would not, so it can go. Swept at most once a
// minute, which keeps each request's cost flat.
void RateLimiter::Forget(Clock::time_point now) {
    if (now - lastSweep_ < std::chrono::minutes(1))
        return;
    lastSweep_ = now;
    std::erase_if(buckets_,
                  [&](const auto& entry) { return Refilled(entry.second, now) >= burst_; });
}

}  // namespace korvana::server
