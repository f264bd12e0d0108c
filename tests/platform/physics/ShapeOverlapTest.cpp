/*
 * Checks the overlap test for pairs of spheres, capsules and boxes, and the exact distance
 * functions for segments. The first test is a table of pairs placed just inside and just outside
 * contact, each asked in both orders. The second compares exact segment distances with the
 * smallest distance found at many points along the same segment. Shapes are built directly through
 * the small helpers, so no engine or scene is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/physics/ShapeOverlap.h"

namespace bulwark {
namespace {

// A box with half extents of 1 that is turned by 45 degrees reaches this far, about 1.414, instead
// of 1.
const float kRoot2 = std::sqrt(2.0f);

WorldShape Sphere(Vector3 c, float r) { return WorldShape::Sphere(c, r); }
WorldShape Capsule(Vector3 a, Vector3 b, float r) { return WorldShape::Capsule(a, b, r); }
// Takes half extents, so {1, 1, 1} is a cube of side 2. The turn is passed on as the box's three
// unit axes in world space; with no angles these are the world axes themselves.
WorldShape Box(Vector3 c, Vector3 half, Vector3 eulerDeg = {}) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    return WorldShape::Box(c, axes, half);
}

struct OverlapCase {
    std::string name;
    WorldShape a, b;
    bool overlap;
};

// Exact contact counts as overlap: two spheres of radius 0.5 with centres 1 apart do overlap. Most
// other pairs stay a little off contact, so that rounding does not decide the answer.
TEST(ShapeOverlap, EveryPairOfShapes) {
    const Vector3 unit{1, 1, 1};
    // The turned box reaches 1.414 along x, so a sphere of radius 0.5 touches it up to 1.914: 1.9
    // overlaps and 2.0 does not. Near the capsule's cap the sphere is off by 0.75 on two axes,
    // which is 1.061 from the cap's centre and more than the radii's sum of 1. The capsule beside
    // the box edge is off by 0.4 twice, which is 0.566 against a radius of 0.5, though each axis
    // alone would let it touch.
    const std::vector<OverlapCase> cases = {
        {"spheres touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), true},
        {"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.001f, 0, 0}, 0.5f), false},
        {"sphere at capsule side", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({1, 0.3f, 0}, 0.5f), true},
        {"sphere off capsule side", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({1.01f, 0.3f, 0}, 0.5f), false},
        {"sphere on capsule cap", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({0, 2, 0}, 0.5f), true},
        {"sphere near capsule cap rim", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({0.75f, 1.75f, 0}, 0.5f), false},
        {"sphere by a turned box corner", Box({0, 0, 0}, unit, {0, 45, 0}), Sphere({1.9f, 0, 0}, 0.5f), true},
        {"sphere past a turned box corner", Box({0, 0, 0}, unit, {0, 45, 0}), Sphere({2.0f, 0, 0}, 0.5f), false},
        {"sphere off an upright box face", Box({0, 0, 0}, unit), Sphere({1.9f, 0, 0}, 0.5f), false},
        {"sphere inside a box", Box({0, 0, 0}, unit), Sphere({0.2f, 0, 0}, 0.1f), true},
        {"crossed capsules close", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), Capsule({0, 0.99f, -2}, {0, 0.99f, 2}, 0.5f),
         true},
        {"crossed capsules apart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), Capsule({0, 1.01f, -2}, {0, 1.01f, 2}, 0.5f),
         false},
        {"parallel capsules touching", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Capsule({1, 0, 0}, {1, 3, 0}, 0.5f), true},
        {"capsules end to end apart", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Capsule({0, 2.1f, 0}, {0, 4, 0}, 0.5f),
         false},
        {"capsule skimming a box face", Box({0, 0, 0}, unit), Capsule({-3, 1.4f, -3}, {3, 1.4f, 3}, 0.5f), true},
        {"capsule above a box face", Box({0, 0, 0}, unit), Capsule({-3, 1.6f, -3}, {3, 1.6f, 3}, 0.5f), false},
        {"capsule along a box edge", Box({0, 0, 0}, unit), Capsule({-3, 1.3f, 1.3f}, {3, 1.3f, 1.3f}, 0.5f), true},
        {"capsule beside a box edge", Box({0, 0, 0}, unit), Capsule({-3, 1.4f, 1.4f}, {3, 1.4f, 1.4f}, 0.5f), false},
        {"capsule tip at a box corner", Box({0, 0, 0}, unit), Capsule({1.2f, 1.2f, 1.2f}, {3, 3, 3}, 0.5f), true},
        {"capsule tip off a box corner", Box({0, 0, 0}, unit), Capsule({1.35f, 1.35f, 1.35f}, {3, 3, 3}, 0.5f), false},
        {"capsule over a box ridge", Box({0, 0, 0}, unit, {0, 0, 45}), Capsule({0, kRoot2 + 0.49f, -3}, {0, kRoot2 + 0.49f, 3}, 0.5f), true},
        {"capsule clear of a box ridge", Box({0, 0, 0}, unit, {0, 0, 45}), Capsule({0, kRoot2 + 0.52f, -3}, {0, kRoot2 + 0.52f, 3}, 0.5f), false},
        {"capsule inside a box", Box({0, 0, 0}, unit * 3), Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f), true},
        {"boxes face to face", Box({0, 0, 0}, unit), Box({2, 0.5f, 0}, unit), true},
        {"boxes apart", Box({0, 0, 0}, unit), Box({2.01f, 0, 0}, unit), false},
        {"turned box corner into a face", Box({0, 0, 0}, unit), Box({1 + kRoot2 - 0.01f, 0, 0}, unit, {0, 45, 0}), true},
        {"turned box corner short of a face", Box({0, 0, 0}, unit), Box({1 + kRoot2 + 0.01f, 0, 0}, unit, {0, 45, 0}),
         false},
        // Only the axis across both edges separates these two.
        {"crossed ridges meeting", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 2 * kRoot2 - 0.01f, 0}, unit, {45, 0, 0}),
         true},
        {"crossed ridges apart", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 2 * kRoot2 + 0.01f, 0}, unit, {45, 0, 0}),
         false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The answer may not depend on which shape comes first, so a pair of different types is
        // tested from both sides.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// The exact segment distances against a fine sampling of the segment.
TEST(ShapeOverlap, SegmentDistancesMatchSampling) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-3, 3), size(0.1f, 2), angle(0, 360);
    // Values inside braces are evaluated from left to right, so x, y and z are drawn in a fixed
    // order.
    auto point = [&] { return Vector3{pos(rng), pos(rng), pos(rng)}; };
    constexpr int kSamples = 2000;
    for (int trial = 0; trial < 300; ++trial) {
        const WorldShape box = Box(point(), {size(rng), size(rng), size(rng)}, {angle(rng), angle(rng), angle(rng)});
        const Vector3 a = point(), b = point(), c = point(), d = point();
        // Starts far above the squared distances possible here, so the first sample replaces it.
        float boxSampled = 1e30f, segSampled = 1e30f;
        // Running up to and including kSamples covers both ends of the segment, where the nearest
        // point often lies.
        for (int i = 0; i <= kSamples; ++i) {
            // Without the cast the integer division would give 0 for each i but the last, and only
            // the two ends would be sampled.
            const Vector3 p = Vector3::LerpUnclamped(a, b, static_cast<float>(i) / kSamples);
            // Squared distances have their minimum at the same point as plain ones, so the root is
            // left to the checks below.
            boxSampled = std::min(boxSampled, SqDistancePointBox(p, box));
            segSampled = std::min(segSampled, SqDistancePointSegment(p, c, d));
        }
        const float boxExact = SqDistanceSegmentBox(a, b, box);
        const float segExact = SqDistanceSegmentSegment(a, b, c, d);
        // Exact is never above the sampled minimum, and below it only by the sampling gap.
        const float gap = 6.0f * (b - a).Magnitude() / kSamples + 1e-4f;
        // Each sample lies on the segment, so its distance cannot be below the true minimum; the
        // small constant only covers rounding.
        EXPECT_LE(std::sqrt(boxExact), std::sqrt(boxSampled) + 1e-4f) << trial;
        // This side catches a result that is too small, such as 0 for a segment that passes near
        // the box without touching it.
        EXPECT_GE(std::sqrt(boxExact), std::sqrt(boxSampled) - gap) << trial;
        EXPECT_LE(std::sqrt(segExact), std::sqrt(segSampled) + 1e-4f) << trial;
        EXPECT_GE(std::sqrt(segExact), std::sqrt(segSampled) - gap) << trial;
    }
}

}  // namespace
}  // namespace bulwark
