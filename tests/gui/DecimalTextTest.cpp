// Reading typed numbers: as much of a decimal number as the text starts with, never NaN, an
// integer reading that saturates, and the strict reading of the writes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "DecimalText.h"

namespace {

// An exponent counts only when a digit follows its optional sign: "2E-2x" reads as 0.02, but "1e+"
// falls back to 1. Text with no leading number reads as 0, so this result cannot tell "abc" from a
// typed zero.
TEST(DecimalText, ReadsTheDecimalNumberTheTextStartsWith) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double value;
    };
    // A zero mantissa must stay 0 under a huge exponent; scaling it by an overflowed power of ten
    // would give zero times infinity, which is NaN.
    const Case cases[] = {
        {"12.5", 12.5},    {"  -3.25V", -3.25}, {"+.5", 0.5},      {"7.", 7.0},
        {"1e3", 1000.0},   {"2E-2x", 0.02},     {"1e", 1.0},       {"1e+", 1.0},
        {"3e-", 3.0},      {"\t\n4", 4.0},      {"", 0.0},         {"abc", 0.0},
        {".", 0.0},        {"-", 0.0},          {"- 5", 0.0},      {"inf", 0.0},
        {"nan", 0.0},      {"0x10", 0.0},       {"1,5", 1.0},      {"１２", 0.0},
        {"1e400", inf},    {"-1e400", -inf},    {"1e-400", 0.0},   {"0.000e999999999999", 0.0},
        {std::string(400, '9'), inf},           {"0." + std::string(400, '0') + "1", 0.0},
        {"1e40", 1e40},
    };
    for (const Case& c : cases) {
        // Cutting the label to 24 characters keeps the 400-digit cases from flooding a failure
        // message.
        SCOPED_TRACE(c.text.substr(0, 24));
        const double v = ReadDecimal(c.text);
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, c.value);
    }
}

TEST(DecimalText, ParsesOnlyATextThatIsWhollyAPlainDecimalNumber) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // Surrounding spaces are accepted, but an exponent is not: "1e3" is refused here although
    // ReadDecimal takes it as 1000.
    const Case cases[] = {
        {"12.5", 12.5}, {" -3.25 ", -3.25}, {"+.5", 0.5},         {"7.", 7.0},
        {"0", 0.0},     {"", std::nullopt}, {"  ", std::nullopt}, {".", std::nullopt},
        {"-", std::nullopt}, {"abc", std::nullopt}, {"1e3", std::nullopt},
        {"2.5x", std::nullopt}, {"1,5", std::nullopt}, {"- 5", std::nullopt},
        {"inf", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty optional equals only another empty one, so "0" and "" stay distinct.
        EXPECT_EQ(ParseDecimal(c.text), c.value);
    }
}

TEST(DecimalText, ReadsTheDecimalIntegerTheTextStartsWithSaturating) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Reading stops at the first non-digit, so "12.7" gives 12 and "1e40" gives 1 instead of
    // saturating. The minimum is written as a subtraction because 2147483648 does not fit a 32-bit
    // int.
    const Case cases[] = {
        {"12.7", 12},           {" -5m", -5},          {"+8", 8},
        {"abc", 0},             {"", 0},               {"1e40", 1},
        {"2147483647", 2147483647}, {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-2147483649", -2147483647 - 1},
        {std::string(300, '9'), 2147483647},           {"-" + std::string(300, '9'), -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24));
        EXPECT_EQ(ReadDecimalInteger(c.text), c.value);
    }
}

}  // namespace
