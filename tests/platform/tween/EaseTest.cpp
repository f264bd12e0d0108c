/*
 * Checks the easing functions and the keyframe curve as plain math, with no engine or frames
 * involved. Eases are compared with formulas written out here, then with properties that hold
 * across the enum, such as their end points and names. Curves are probed on segments whose exact
 * value is known by hand. Small tolerances absorb the float rounding, as the references are
 * computed in double.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace bulwark {
namespace {

constexpr double kS = 1.70158;

double RefOutCirc(double t) { return std::sqrt(1.0 - (t - 1.0) * (t - 1.0)); }
double RefOutBack(double t) { return 1.0 + (kS + 1.0) * std::pow(t - 1.0, 3) + kS * std::pow(t - 1.0, 2); }
double RefInBack(double t) { return (kS + 1.0) * t * t * t - kS * t * t; }
double RefOutQuad(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

TEST(EaseTest, StandardFormulasAcrossTheRange) {
    struct Case { Ease ease; double (*ref)(double); };
    const Case cases[] = {{Ease::OutCirc, RefOutCirc}, {Ease::OutBack, RefOutBack},
                          {Ease::InBack, RefInBack}, {Ease::OutQuad, RefOutQuad}};
    for (const Case& c : cases) {
        for (int i = 0; i <= 20; ++i) {
            double t = i / 20.0;
            EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.ref(t), 1e-5)
                << EaseName(c.ease) << " at " << t;
        }
    }
}

TEST(EaseTest, BackOvershootsByTenPercent) {
    // The 1.70158 constant is the one whose overshoot peaks at 10% of the distance.
    float peak = 0;
    // The maximum lies where the derivative is zero, at t of about 0.58: 1 + 1.70158 * 0.1763 -
    // 2.70158 * 0.0740 = 1.1. Steps of 0.001 come close enough to hit it within the tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    float dip = 0;
    for (int i = 0; i <= 1000; ++i) dip = std::min(dip, Evaluate(Ease::InBack, i / 1000.0f));
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Needs the enum values to run from 0 to EaseCount - 1 without gaps.
    for (int i = 0; i < EaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
    }
}

TEST(EaseTest, InOutEasesAreSymmetric) {
    const Ease eases[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutCirc,
                          Ease::InOutBack, Ease::InOutBounce, Ease::InOutExpo, Ease::InOutElastic};
    for (Ease e : eases) {
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
        // Point symmetry about the middle: the second half is the first one turned around, so the
        // values at 0.3 and 0.7 add up to 1.
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f) << EaseName(e) << " at " << t;
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i < EaseCount; ++i) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EaseFromName(EaseName(static_cast<Ease>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    // A failed lookup must leave the caller's value alone, so it starts as something other than
    // the first enum value tried above.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(EaseFromName("OutQaud", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

TEST(AnimationCurveTest, HermiteWithTangents) {
    // A key pair with slope-1 tangents at both ends is the straight line.
    AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // Flat tangents give smoothstep.
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
    // Tangents scale with the key spacing: a segment of length 2 with slope 1 stays a line.
    AnimationCurve wide({{0, 0, 1, 1}, {2, 2, 1, 1}});
    // Time 0.5 is a quarter of the segment. With the slopes multiplied by the length 2 the result
    // is 0.5; unscaled they would give 0.40625.
    EXPECT_NEAR(wide.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, ClampsOutsideKeysAndStepsOnInfiniteTangent) {
    AnimationCurve c({{1, 2, 0, 0}, {0, 5, 0, 0}});  // unsorted on purpose
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 2);
    // A key is time, value, incoming tangent, outgoing tangent. An infinite tangent holds the left
    // value until the right key's own time.
    AnimationCurve step({{0, 0, 0, INFINITY}, {1, 1, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, OvershootingCurveLeavesTheRange) {
    AnimationCurve over({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(over.Evaluate(0.7f), 1.2f);
    // At a third of the way from 1.2 down to 1 the curve is still at about 1.148.
    EXPECT_GT(over.Evaluate(0.8f), 1.0f);
}

}  // namespace
}  // namespace bulwark
