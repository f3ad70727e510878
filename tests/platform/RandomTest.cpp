// The game's random numbers: the same draws on every build for a seed, ranges that keep to
// their bounds and reach every value, and the edges of the integer range.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/Random.hpp"

namespace korvana::testing {
namespace {

// Stored replays depend on these exact draws (the pinned ones were worked out apart from the
// game, from the generator's definition); a change to the generator must show here.
TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryBuild) {
    Random a(1), b(1), c(2);
    const uint32_t first[] = {a.Next(), a.Next(), a.Next()};
    EXPECT_EQ(first[0], b.Next());
    EXPECT_EQ(first[1], b.Next());
    EXPECT_EQ(first[2], b.Next());
    EXPECT_NE(first[0], c.Next());
    Random pinned(42);
    EXPECT_EQ(pinned.Next(), 0x88d7fc17u);
    EXPECT_EQ(pinned.Next(), 0x2217f78fu);
    a.Seed(1);
    EXPECT_EQ(a.Next(), first[0]) << "re-seeding starts the sequence over";
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndReachEveryValue) {
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{0, 1}, Case{0, 7}, Case{-3, 3}, Case{INT_MIN, INT_MIN + 5},
                          Case{INT_MAX - 5, INT_MAX}}) {
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<long>(seen.size()), static_cast<long>(c.max) - c.min)
            << c.min << ".." << c.max;
    }
}

TEST(RandomTest, TheWholeIntegerRangeAndEmptyRanges) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesKeepToBothEndsAndSpreadEvenly) {
    Random r(11);
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
        low += v < 2.0f;
    }
    EXPECT_NEAR(low, 5000, 250);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace korvana::testing
