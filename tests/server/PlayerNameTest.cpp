// Which names may stand on the board.
#include <gtest/gtest.h>

#include "server/PlayerName.hpp"

namespace korvana::testing {
namespace {

struct NameCase {
    const char* name;
    bool allowed;
};

TEST(PlayerNameTest, NamesAreCheckedForLengthCharactersAndWords) {
    const NameCase cases[] = {
        {"Ann", true},
        {"Ann Lee", true},
        {"deep_diver-2.0", true},
        {"42", true},
        {"Scunthorpe", false},  // the filter reads through case: a known cost of any word list
        {"Grapefruit", true},
        {"A", false},  // too short
        {"Sixteen chars ok", true},
        {"Seventeen chars!!", false},  // too long, and '!'
        {"seventeen chars x", false},  // too long
        {"", false},
        {" Ann", false},  // starts with a space
        {"Ann ", false},  // ends with one
        {"-Ann", false},  // starts with a sign
        {"Ann  Lee", false},
        {"<b>Ann</b>", false},
        {"Ann\"Lee", false},
        {"Ann\nLee", false},
        {"J\xc3\xb6rg", false},  // letters outside ASCII, which the board's font may not draw
        {"SHIT", false},
        {"sh1t head", false},
        {"f.u.c.k", false},
        {"Admin", false},
    };
    for (const auto& c : cases) {
        auto why = server::RefuseName(c.name);
        EXPECT_EQ(!why.has_value(), c.allowed)
            << "\"" << c.name << "\": " << why.value_or("allowed");
    }
}

}  // namespace
}  // namespace korvana::testing
