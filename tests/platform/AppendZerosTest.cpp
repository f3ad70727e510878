#include "platform/AppendZeros.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvana {
namespace {

// Zeros come in blocks of 64 KB: counts that end inside, on and past a block's end keep what
// was there and add exactly that many zeros.
TEST(AppendZerosTest, AddsExactlySoManyZerosAfterWhatIsThere) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{200003}}) {
        std::vector<uint8_t> bytes{7, 8, 9};
        AppendZeros(bytes, count);
        ASSERT_EQ(bytes.size(), 3 + count);
        EXPECT_EQ(bytes[0], 7);
        EXPECT_EQ(bytes[2], 9);
        EXPECT_TRUE(std::all_of(bytes.begin() + 3, bytes.end(), [](uint8_t b) { return b == 0; }))
            << count;
    }
}

}  // namespace
}  // namespace korvana
