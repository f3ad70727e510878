// Requests per address: a burst, then one per refill interval; addresses apart; idle ones
// forgotten.
#include <gtest/gtest.h>

#include "server/RateLimiter.hpp"

namespace korvana::testing {
namespace {

using server::RateLimiter;
using namespace std::chrono_literals;

TEST(RateLimiterTest, ABurstThenOneRequestPerRefill) {
    RateLimiter limiter(/*perMinute=*/6, /*burst=*/3);  // one every 10 s
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Allow("10.0.0.1", t0)) << i;
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0));
    EXPECT_EQ(limiter.SecondsToWait("10.0.0.1", t0), 10);
    // Another address has its own bucket.
    EXPECT_TRUE(limiter.Allow("10.0.0.2", t0));
    // Refused requests do not count: after 10 s exactly one more goes through.
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 9s));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + 10s));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 10s));
    // A long quiet spell refills to the burst, not beyond.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + 1h)) << i;
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 1h));
}

TEST(RateLimiterTest, AddressesWithFullBucketsAreForgotten) {
    RateLimiter limiter(60, 2);
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 1000; ++i)
        limiter.Allow("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256), t0);
    EXPECT_EQ(limiter.TrackedAddresses(), 1000u);
    limiter.Allow("10.9.9.9", t0 + 2min);
    EXPECT_EQ(limiter.TrackedAddresses(), 1u);
}

}  // namespace
}  // namespace korvana::testing
