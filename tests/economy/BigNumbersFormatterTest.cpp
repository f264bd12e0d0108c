/*
 * Checks the short text made from amounts, with int and float overloads fed by tables of values
 * and expected strings. Below a thousand the whole number is printed, from there on two decimals
 * and a K or M. The cases sit at the thresholds, at rounding ties and outside the int range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/BigNumbersFormatter.h"

namespace bulwark {
namespace {

TEST(BigNumbersFormatter, ShortensThousandsAndMillionsWithTwoDecimals) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999 stays in thousands and 999.999 rounds up to
    // 1000.00K. 12345 gives 12.35K because single precision holds 12.345 slightly above the tie.
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {1005, "1.00K"},  // 1.005 in single precision lies just below the tie
        {12345, "12.35K"},
        {999999, "1000.00K"},
        {1000000, "1.00M"},
        {2000000, "2.00M"},
        {2147483647, "2147.48M"},
        {-20, "-20"},
        {-5000, "-5000"},    // negatives never reach the thresholds
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(BigNumbersFormatter::FormatValue(c.value), c.text) << c.value;
}

TEST(BigNumbersFormatter, FloatsBelowAThousandAreTruncatedTowardZero) {
    struct Case {
        float value;
        const char* text;
    };
    // 999.99 stays 999, since truncation cannot carry it to the K threshold.
    const std::vector<Case> cases = {
        {12.9f, "12"},
        {-12.9f, "-12"},
        {999.99f, "999"},
        {1000.0f, "1.00K"},
        {1234.5f, "1.23K"},
        {0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(BigNumbersFormatter::FormatValue(c.value), c.text) << c.value;
}

TEST(BigNumbersFormatter, TwoDecimalTiesRoundAwayFromZero) {
    // 1.125 and 1.625 are exact in single precision, so their third decimal is a true tie, which
    // rounding to even would take down.
    EXPECT_EQ(BigNumbersFormatter::FormatValue(1125), "1.13K");
    EXPECT_EQ(BigNumbersFormatter::FormatValue(1625000), "1.63M");
    EXPECT_EQ(BigNumbersFormatter::FormatValue(1125000.0f), "1.13M");
}

TEST(BigNumbersFormatter, FloatsOutsideTheIntRangeStillPrint) {
    EXPECT_EQ(BigNumbersFormatter::FormatValue(std::nanf("")), "0");
    // A plain cast of such a float to int is undefined in C++, so the expected text is the lowest
    // int.
    EXPECT_EQ(BigNumbersFormatter::FormatValue(-1e12f), "-2147483648");
    EXPECT_EQ(BigNumbersFormatter::FormatValue(2e9f), "2000.00M");
    EXPECT_FALSE(BigNumbersFormatter::FormatValue(std::numeric_limits<float>::infinity()).empty());
}

}  // namespace
}  // namespace bulwark
