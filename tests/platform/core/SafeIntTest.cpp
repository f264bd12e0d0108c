/*
 * Checks integer arithmetic that stops at kMin and kMax instead of wrapping, and the conversion of
 * real amounts under the same rule. Ordinary sums sit beside the limits to show that results
 * within range are left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/SafeInt.h"

namespace bulwark {
namespace {

using SafeInt::kMax;
using SafeInt::kMin;

TEST(SafeIntTest, OperationsStopAtTheLimits) {
    EXPECT_EQ(SafeInt::Add(kMax, 1), kMax);
    EXPECT_EQ(SafeInt::Add(kMin, -1), kMin);
    EXPECT_EQ(SafeInt::Add(2, 3), 5);
    EXPECT_EQ(SafeInt::Sub(10, kMin), kMax);
    EXPECT_EQ(SafeInt::Sub(kMin, 1), kMin);
    EXPECT_EQ(SafeInt::Sub(kMax, kMax), 0);
    EXPECT_EQ(SafeInt::Mul(kMax, 2), kMax);
    EXPECT_EQ(SafeInt::Mul(kMax, -2), kMin);
    EXPECT_EQ(SafeInt::Mul(kMin, -1), kMax);
    EXPECT_EQ(SafeInt::Mul(-7, 6), -42);
    EXPECT_EQ(SafeInt::Neg(kMin), kMax);
}

TEST(SafeIntTest, RealAmountsTruncateTowardZeroAndSaturate) {
    EXPECT_EQ(SafeInt::FromReal(2.9), 2);
    EXPECT_EQ(SafeInt::FromReal(-2.9), -2);
    EXPECT_EQ(SafeInt::FromReal(1e30), kMax);
    EXPECT_EQ(SafeInt::FromReal(-1e30), kMin);
    EXPECT_EQ(SafeInt::FromReal(std::numeric_limits<double>::infinity()), kMax);
    // NaN fails every ordered comparison, so clamping by comparisons alone would let it through to
    // the cast; it needs its own answer, 0.
    EXPECT_EQ(SafeInt::FromReal(std::nan("")), 0);
    EXPECT_EQ(SafeInt::MulReal(kMax, 1.5), kMax);
    EXPECT_EQ(SafeInt::MulReal(10, 1.5), 15);
}

}  // namespace
}  // namespace bulwark
