/*
 * Checks rotations mainly by where they send vectors, within tolerances, because different
 * components or angles can describe the same turn. Euler conversion is tested first against
 * single-axis turns and then back to angles. Later tests use Euler results as the reference for
 * interpolation, axis-angle and stepped turns, so an Euler failure is the one to look at first.
 * The last test also goes through a scene Transform, whose setters must apply the same normalising
 * rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bulwark {
namespace {

constexpr float kVecTol = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kVecTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation (q and -q are the same one): the axes land in the same places.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
    // The gap is measured between the ends of unit axes, so tol is roughly an angle in radians:
    // 1e-4 is about 0.006 degrees.
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
        EXPECT_LT((a * axis - b * axis).Magnitude(), tol)
            << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " " << b.w;
}

// fmod keeps the sign of its input, so -90 stays -90 and is then shifted to 270. A tiny negative
// such as -1e-6 rounds to exactly 360 when shifted, which the comparison below absorbs.
float WrapDeg(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Angles equal modulo 360.
void ExpectSameAngle(float actual, float expected, float tol = 1e-3f) {
    float d = std::fabs(WrapDeg(actual) - WrapDeg(expected));
    // Takes the shorter way round the circle: 359.9995 and 0.0002 are 359.9993 apart on the number
    // line but only 0.0007 apart as angles.
    EXPECT_LT(std::min(d, 360.0f - d), tol) << actual << " vs " << expected;
}

// The uneven fourth vector is not of unit length, so swapped components or a change of length
// would show.
const std::vector<Vector3> kProbeVectors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2, 5}};

TEST(QuaternionEuler, AppliesZThenXThenY) {
    const std::vector<Vector3> angles = {{0, 0, 0},   {30, 0, 0},     {0, 45, 0},        {0, 0, 60},
                                         {10, 20, 30}, {-35, 170, 95}, {89, -120, 400}, {200, 10, -75}};
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        for (const Vector3& v : kProbeVectors) {
            // Each step turns the already turned vector about a fixed world axis, which spells out
            // the order that Euler has to pack into one quaternion.
            Vector3 stepwise = Quaternion::AngleAxis(e.z, Vector3::Forward()) * v;
            stepwise = Quaternion::AngleAxis(e.x, Vector3::Right()) * stepwise;
            stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) * stepwise;
            ExpectNear(q * v, stepwise, 1e-4f);
        }
    }
}

TEST(QuaternionEuler, FollowsTheLeftHandedYUpConvention) {
    struct Case {
        Vector3 euler, input, output;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll left
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.output);
}

TEST(QuaternionEuler, EulerAnglesRoundTripAwayFromThePoles) {
    // Pitches stay between -90 and 90, the only span where the same three angles can be expected
    // back. A pitch of 120 returns as another triple for the same rotation.
    const std::vector<Vector3> angles = {{0, 0, 0},     {10, 20, 30},  {-45, 90, -90}, {60, 359, 1},
                                         {-89, 180, 5}, {89.5f, 3, 7}, {0.001f, 0, 0}, {30, -170, 179.5f}};
    for (const Vector3& e : angles) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            // Angles come back in [0, 360), so -45 returns as 315; hence the comparison modulo 360
            // below.
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameAngle(back.x, e.x);
        ExpectSameAngle(back.y, e.y);
        ExpectSameAngle(back.z, e.z);
    }
}

TEST(QuaternionEuler, EulerAnglesGiveTheSameRotationEverywhere) {
    // Past the poles the angles differ but must describe the same rotation; at and near the poles
    // yaw and roll blur together, which is where precision used to go.
    std::vector<Vector3> angles = {{120, 45, 45}, {270, 0, 10}, {180, 180, 180}, {135, 300, -20}};
    // Nine pitches, ten yaws and nine rolls add 810 cases to the four above. The uneven steps keep
    // yaw and roll off round angles after the first value.
    for (float pitch : {90.0f, -90.0f, 89.9999f, 90.0014f, 89.9f, -89.9f, 90.248f, 270.248f, 89.0f})
        for (float yaw = -180; yaw < 180; yaw += 37.3f)
            for (float roll = -180; roll < 180; roll += 41.9f) angles.push_back({pitch, yaw, roll});
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        // Much tighter than the default tolerance. The sine of the pitch is almost flat near a
        // pole: at 89.9 one float step in it, about 6e-8, moves the angle by some 3e-5 radians, so
        // an arcsine of a float alone would fail here.
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, 5e-6f);
    }
    // With pitch 90 the roll axis points straight down, so roll works against yaw: 30 - 40 leaves
    // a yaw of -10 and a roll of zero.
    Vector3 pole = Quaternion::Euler(90, 30, 40).EulerAngles();  // at the pole the turn is all yaw
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    ExpectSameAngle(pole.z, 0.0f, 1e-2f);
}

TEST(QuaternionLookRotation, ForwardMapsToTheDirectionWithUpKeptUpright) {
    const std::vector<Vector3> dirs = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 1, -2}, {0, 0.99f, 0.1f}, {-1, -5, 0.5f}};
    for (const Vector3& d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, d.Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f) << "no roll: the up axis stays on the upper side";
        // The right axis is perpendicular to both world up and the direction, so it is level. For
        // a vertical direction this cross product vanishes, which is why those inputs have their
        // own test.
        ExpectNear(q * Vector3::Right(), Vector3::Cross(Vector3::Up(), d).Normalized());
    }
}

TEST(QuaternionLookRotation, DegenerateInputsStayFinite) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    for (const Vector3& d : {Vector3::Up(), Vector3::Down(), Vector3{0, 1e-9f, 0}}) {
        Quaternion q = Quaternion::LookRotation(d, Vector3::Up());
        Vector3 f = q * Vector3::Forward();
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
        // The 1e-9 vector has a squared length of 1e-18, so it only has to give a finite result;
        // the two unit directions must also be hit exactly within tolerance.
        if (d.SqrMagnitude() > 1e-6f) ExpectNear(f, d.Normalized());
    }
}

TEST(QuaternionSlerp, InterpolatesAlongTheShortArcAndClamps) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    // The same end rotation with a negative dot product against the start. Without flipping a
    // sign, the halfway point would be yaw 235 instead of 55.
    Quaternion bFlipped{-b.x, -b.y, -b.z, -b.w};
    struct Case {
        float t;
        float yaw;
    };
    for (const Quaternion& end : {b, bFlipped}) {
        for (Case c : {Case{0, 10}, Case{0.5f, 55}, Case{0.25f, 32.5f}, Case{1, 100}, Case{-1, 10}, Case{2, 100}}) {
            Quaternion q = Quaternion::Slerp(a, end, c.t);
            ExpectSameRotation(q, Quaternion::Euler(0, c.yaw, 0));
        }
    }
    // For nearly equal ends the sine of the angle between them goes to zero, and the spherical
    // formula divides by it.
    Quaternion near = Quaternion::Euler(0, 10.0001f, 0);
    ExpectSameRotation(Quaternion::Slerp(a, near, 0.5f), a);
    ExpectSameRotation(Quaternion::Slerp(a, a, 0.3f), a);
}

TEST(QuaternionAngleAxis, BuildsRotationsOfTheGivenAngle) {
    const std::vector<Vector3> axes = {{0, 1, 0}, {1, 1, 0}, {0, 0, -7}, {2, -3, 4}};
    for (const Vector3& axis : axes) {
        for (float angle : {0.0f, 15.0f, 90.0f, 179.0f, -45.0f}) {
            Quaternion q = Quaternion::AngleAxis(angle, axis);
            // The measured angle has no sign, so -45 reads as 45. Axes such as (0, 0, -7) also
            // show that the axis need not be of unit length.
            EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), std::fabs(angle), 0.02f);
            ExpectNear(q * axis, axis, 1e-4f);  // the axis itself does not move
        }
    }
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
    // For 0.002 degrees the cosine of the half angle is 1 - 1.5e-10, which a float rounds to 1, so
    // the angle cannot be read from w alone. The tolerance is relative, a thousandth of the angle.
    for (float small : {0.05f, 0.002f})  // small angles are measured, not rounded to zero
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(small, Vector3::Up())), small,
                    small * 1e-3f);
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionFromTo, TurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // The last three pairs are opposites: their cross product is zero and gives no axis. Only the
    // landing point is checked, so a half turn about any perpendicular axis passes.
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-3, 0, 1}}, {{0, 1, 0}, {0, 5, 0}},
                          {{1, 0, 0}, {-2, 0, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{0.2f, -1, 0}, {-0.2f, 1, 0}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized(), 1e-4f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionMisc, InverseRotateTowardsAndProducts) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-4f);
    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0));
    // A step larger than the remaining 90 degrees stops at the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 500), to);
    // Composition applies the right-hand factor first.
    ExpectNear((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)) * Vector3::Forward(), Vector3::Down());
}

// A quaternion taken as an orientation is normalised; one that has no direction (zero, infinite
// or NaN parts) becomes the identity, never a NaN.
TEST(QuaternionNormalized, KeepsTheDirectionAndNeverGivesANaN) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Quaternion in, out;
    };
    // (0, 2, 0, 2) has length sqrt(8), and 2 / sqrt(8) = 0.7071, the same as sqrt(0.5).
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 2, 0, 2}, {0, h, 0, h}},         // a turn about the vertical axis, twice too long
        {{0, 0, 0, 3}, {0, 0, 0, 1}},
        {{0, 0, 0, 0}, Quaternion::Identity()},
        {{1e30f, 0, 0, 1e30f}, {h, 0, 0, h}},  // its squares overflow a float
        {{0, 3e-25f, 0, 3e-25f}, {0, h, 0, h}}, // its squares underflow
        {{nan, 0, 0, 1}, Quaternion::Identity()},
        {{0, 1, nan, 1}, Quaternion::Identity()},
        {{inf, 0, 0, 1}, Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        const Quaternion q = c.in.Normalized();
        for (float v : {q.x, q.y, q.z, q.w}) EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(q.x, c.out.x, 1e-6f);
        EXPECT_NEAR(q.y, c.out.y, 1e-6f);
        EXPECT_NEAR(q.z, c.out.z, 1e-6f);
        EXPECT_NEAR(q.w, c.out.w, 1e-6f);
    }
    Engine engine;
    Transform& t = engine.LoadEmptyScene("Turns").CreateObject("Web").GetTransform();
    // Both setters have to normalise what they are given: (0, 5, 0, 5) must act as a quarter turn
    // about up, and the all-zero value must replace it with no turn at all.
    t.SetRotation({0, 5, 0, 5});
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(0, 90, 0));
    t.SetLocalRotation({0, 0, 0, 0});
    EXPECT_EQ(t.LocalRotation(), Quaternion::Identity());
    ExpectNear(t.Forward(), Vector3::Forward());
}

}  // namespace
}  // namespace bulwark
