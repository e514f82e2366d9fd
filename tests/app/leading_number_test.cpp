#include "app/leading_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace velmora::app {
namespace {

TEST(LeadingNumber, ReadsLikeTheToolsWrite) {
    const std::vector<std::pair<const char*, int>> integers{
        {"  -12abc", -12}, {"+7", 7},  {"\t42 kb/s", 42},        {"x12", 0},
        {"", 0},           {"- 3", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& [text, value] : integers) {
        EXPECT_EQ(leadingInteger(text), value) << text;
    }
    const std::vector<std::pair<const char*, double>> decimals{
        {"29.97 fps", 29.97}, {" .5", 0.5}, {"-2.5", -2.5}, {"1e3", 1.0},
        {"25", 25.0},         {"N/A", 0.0}, {"", 0.0},      {"7.", 7.0}};
    for (const auto& [text, value] : decimals) {
        EXPECT_DOUBLE_EQ(leadingDecimal(text), value) << text;
    }
}

}  // namespace
}  // namespace velmora::app
