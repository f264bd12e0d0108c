/*
 * Pins down the numeric edges of the vector, angle, colour and float-to-text helpers: inputs that
 * are tiny, huge, not finite or malformed, next to ordinary ones. Tables pair an input with its
 * expected result, and a loop runs the rows through the same checks. The tests share only
 * constants and a finiteness helper, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Mathf.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bulwark {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(Vector3Normalized, TinyOrBrokenVectorsGiveZeroNeverNaN) {
    // The cut-off lies between 9e-6, which still gives zero, and 2e-5, which the next test expects
    // to reach unit length. Infinite parts need their own handling, because dividing infinity by
    // an infinite length gives NaN.
    const Vector3 zeroes[] = {{0, 0, 0},           {1e-6f, 0, 0},    {0, -9e-6f, 0}, {1e-20f, 1e-20f, 1e-20f},
                              {kDenorm, 0, kDenorm}, {kNaN, 1, 0},    {0, kInf, 0},   {-kInf, kInf, 1},
                              {3e-6f, -4e-6f, 0}};
    for (const Vector3& v : zeroes) EXPECT_EQ(v.Normalized(), Vector3::Zero()) << v.x << " " << v.y << " " << v.z;
}

TEST(Vector3Normalized, OrdinaryAndHugeVectorsGiveUnitLength) {
    struct Case {
        Vector3 in, out;
    };
    // 3e20 squared is 9e40, above the float maximum of about 3.4e38, so a length summed from float
    // squares would be infinite. In the last row even the true length, about 4.2e38, does not fit
    // in a float.
    const Case cases[] = {{{3, 4, 0}, {0.6f, 0.8f, 0}},      {{0, 0, -2}, {0, 0, -1}},
                          {{2e-5f, 0, 0}, {1, 0, 0}},         {{1e30f, 0, 0}, {1, 0, 0}},
                          {{3e20f, 4e20f, 0}, {0.6f, 0.8f, 0}}, {{-3e38f, 3e38f, 0}, {-0.70710677f, 0.70710677f, 0}}};
    for (const Case& c : cases) {
        Vector3 n = c.in.Normalized();
        ASSERT_TRUE(Finite(n));
        EXPECT_NEAR(n.x, c.out.x, 1e-6f);
        EXPECT_NEAR(n.y, c.out.y, 1e-6f);
        EXPECT_NEAR(n.z, c.out.z, 1e-6f);
    }
}

TEST(Vector2Normalized, MatchesVector3Rules) {
    EXPECT_EQ((Vector2{1e-7f, 0}).Normalized(), Vector2::Zero());
    EXPECT_EQ((Vector2{kNaN, 0}).Normalized(), Vector2::Zero());
    Vector2 huge = Vector2{3e30f, -4e30f}.Normalized();
    EXPECT_NEAR(huge.x, 0.6f, 1e-6f);
    EXPECT_NEAR(huge.y, -0.8f, 1e-6f);
}

TEST(Vector3Ops, AnglesMovesAndLerpsStayInBounds) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-3f);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 5), (Vector3{0, 0, 1}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 4}, 1), (Vector3{0, 0, 1}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 3), (Vector3{2, 2, 2}));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 2, 2}, -1), (Vector3{-2, -2, -2}));
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), (Vector3{0, 2, 0}));
    // The normal has length 2, so the projection has to divide by its squared length: 5 * 2 / 4 =
    // 2.5, and 2.5 * (0, 2, 0) removes exactly the 5 in y.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 5, 1}, {0, 2, 0}), (Vector3{1, 0, 1}));
}

TEST(Mathf, DeltaAngleWrapsAndApproximatelyScales) {
    struct Case {
        float from, to, delta;
    };
    // Results lie in [-180, 180), so an exact half turn comes out as -180. From 350 to 10 the
    // plain difference is -340, and adding one turn gives 20.
    for (Case c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, -180}, Case{720, -45, -45}})
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: a gap of 0.5 passes at one million, while 0.001 fails
    // at one.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Equal ends would mean dividing by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
}

TEST(ColorHex, ParsesSixAndEightDigitForms) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)},
        {"#FfFfFf00", Color(1, 1, 1, 0)},
        {"FF0000", std::nullopt},
        {"#F00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"# FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Color> got = Color::FromHex(c.text);
        // Stops on a mismatch, because the comparisons below read both optionals.
        ASSERT_EQ(got.has_value(), c.color.has_value()) << c.text;
        if (got) {
            EXPECT_FLOAT_EQ(got->r, c.color->r) << c.text;
            EXPECT_FLOAT_EQ(got->g, c.color->g) << c.text;
            EXPECT_FLOAT_EQ(got->b, c.color->b) << c.text;
            EXPECT_FLOAT_EQ(got->a, c.color->a) << c.text;
        }
    }
}

TEST(ColorHex, WritesUppercaseAndRoundTrips) {
    for (const char* hex : {"12AB34", "000000", "FFFFFF", "7F8081"})
        EXPECT_EQ(Color::FromHex(std::string("#") + hex)->ToHexRGB(), hex);
    // 2 clamps to FF and -1 to 00; 0.5 * 255 = 127.5 rounds up to 80 hex, and 0.25 * 255 = 63.75
    // to 40 hex.
    EXPECT_EQ(Color(2, -1, 0.5f, 0.25f).ToHexRGBA(), "FF008040") << "channels are clamped, then rounded";
}

TEST(NumberFormat, PrintsTheShortestPlainDecimal) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has just enough digits to read back as the same float, eight for a third, and no
    // exponent even for 1e10.
    for (Case c : {Case{0.5f, "0.5"}, Case{12, "12"}, Case{0.1f, "0.1"}, Case{-2.25f, "-2.25"}, Case{0, "0"},
                   Case{1e-5f, "0.00001"}, Case{1.5e-7f, "0.00000015"}, Case{1e10f, "10000000000"},
                   Case{123456.7f, "123456.7"}, Case{1.0f / 3, "0.33333334"}})
        EXPECT_EQ(FormatFloat(c.value), c.text);
}

}  // namespace
}  // namespace bulwark
