#include <gtest/gtest.h>

#include <limits>

#include "FloatToInt.h"

namespace {

TEST(FloatToInt, TruncatesTowardZeroAndSaturates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        std::int32_t out;
    } rows[] = {
        {0.0, 0},          {-0.0, 0},           {2.9, 2},
        {-2.9, -2},        {1e30, INT32_MAX},   {-1e30, INT32_MIN},
        {inf, INT32_MAX},  {-inf, INT32_MIN},   {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483646.9, 2147483646},             {2147483647.0, INT32_MAX},
        {-2147483648.0, INT32_MIN},             {-2147483647.5, -2147483647},
        {static_cast<double>(std::numeric_limits<float>::max()), INT32_MAX},
    };
    for (const auto& row : rows) EXPECT_EQ(TruncateToInt32(row.in), row.out) << row.in;
}

}  // namespace
