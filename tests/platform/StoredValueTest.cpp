// The page's profile values as localStorage holds them: what reads back, and what reads as
// unset because it is not a value the game could have written.
#include "platform/web/StoredValue.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace korvana {
namespace {

struct DecodeCase {
    const char* text;
    std::optional<StoredValue> value;
};

class StoredValueDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(StoredValueDecoding, ReadsOnlyWhatTheGameCouldHaveWritten) {
    EXPECT_EQ(DecodeStoredValue(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredValueDecoding,
    ::testing::Values(DecodeCase{"1500", StoredValue(1500)},
                      DecodeCase{"-2147483648", StoredValue(INT_MIN)},
                      DecodeCase{"2147483647", StoredValue(INT_MAX)},
                      DecodeCase{"\"0101\"", StoredValue(std::string("0101"))},
                      DecodeCase{"\"\"", StoredValue(std::string())},
                      // Above the signed range JSON keeps unsigned numbers; they must not wrap.
                      DecodeCase{"18446744073709551615", std::nullopt},
                      DecodeCase{"18446744073709550116", std::nullopt},
                      DecodeCase{"2147483648", std::nullopt},
                      DecodeCase{"-2147483649", std::nullopt}, DecodeCase{"1e400", std::nullopt},
                      DecodeCase{"12.5", std::nullopt}, DecodeCase{"true", std::nullopt},
                      DecodeCase{"[1]", std::nullopt}, DecodeCase{"1500 coins", std::nullopt},
                      DecodeCase{"", std::nullopt}));

TEST(StoredValueEncoding, ReadsBackAsWritten) {
    for (const StoredValue& value :
         {StoredValue(INT_MIN), StoredValue(0), StoredValue(INT_MAX), StoredValue(std::string()),
          StoredValue(std::string("a \"quoted\"\n line"))}) {
        EXPECT_EQ(DecodeStoredValue(EncodeStoredValue(value)), value);
    }
}

TEST(StoredValueEncoding, BytesThatAreNotUtf8AreReplacedNotRefused) {
    const std::string encoded =
        EncodeStoredValue(std::string("a\xff"
                                      "b"));
    ASSERT_TRUE(DecodeStoredValue(encoded).has_value());
    EXPECT_EQ(std::get<std::string>(*DecodeStoredValue(encoded)),
              "a\xef\xbf\xbd"
              "b");
}

}  // namespace
}  // namespace korvana
