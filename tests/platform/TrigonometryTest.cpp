// The game's own sine and cosine against the C library's, over every quadrant, negative
// angles, the game's long-running clocks (thousands of radians), and what is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Trigonometry.hpp"

namespace korvana::testing {
namespace {

TEST(TrigonometryTest, AgreesWithTheLibraryToTheLastFewBits) {
    for (double x : {0.0, 1e-9, 0.3, -0.3, 0.785398, 1.0, 1.5707963267948966, 2.5, 3.14159265, -3.9,
                     4.71238898, 6.2831853, 100.0, -1234.5678, 86400.0 * 1.7, 1e6}) {
        EXPECT_NEAR(Sin(x), std::sin(x), 1e-14 * (1 + std::fabs(x) * 1e-3)) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 1e-14 * (1 + std::fabs(x) * 1e-3)) << x;
        // A turn's pair is bit for bit the two taken one at a time.
        EXPECT_EQ(SinCos(x).sin, Sin(x)) << x;
        EXPECT_EQ(SinCos(x).cos, Cos(x)) << x;
        EXPECT_EQ(SinCos(-x).sin, Sin(-x)) << x;
        EXPECT_EQ(SinCos(-x).cos, Cos(-x)) << x;
    }
    for (int i = -4000; i <= 4000; ++i) {
        const double x = i * 0.01;
        ASSERT_NEAR(Sin(x), std::sin(x), 2e-16 * 8) << x;
        ASSERT_NEAR(Cos(x), std::cos(x), 2e-16 * 8) << x;
    }
}

TEST(TrigonometryTest, KeepsTheExactValuesAndSymmetries) {
    EXPECT_EQ(Sin(0.0), 0.0);
    EXPECT_EQ(Cos(0.0), 1.0);
    EXPECT_EQ(Sin(-0.7), -Sin(0.7));
    EXPECT_EQ(Cos(-0.7), Cos(0.7));
    EXPECT_FLOAT_EQ(Sin(1.5707964f), 1.0f);
}

TEST(TrigonometryTest, NotANumberForInfinitiesAndNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Cos(-inf)));
    EXPECT_TRUE(std::isnan(Sin(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(SinCos(inf).sin) && std::isnan(SinCos(inf).cos));
}

}  // namespace
}  // namespace korvana::testing
