// Rows of a table-driven test name their tests by their `name`, with every character a test
// name cannot hold made an underscore:
//   INSTANTIATE_TEST_SUITE_P(Table, ShapeTest, ::testing::Values(...), CaseName());
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace korvana::testing {

struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    }
};

}  // namespace korvana::testing
