/*
 * Checks seeded random numbers by what they yield: repeatable sequences, the ends of ranges and an
 * even spread. The generators here have fixed seeds, so even the statistical checks give the same
 * result on every run. The static Random calls draw from the engine alive at that moment, while
 * the other tests use generators of their own or the plain mapping from bits to a value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace bulwark {
namespace {

// Takes the generator by reference, so a second call continues the sequence; repeating it needs a
// new Seed.
std::vector<float> Draw(RandomGenerator& g, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(g.Value());
    return out;
}

TEST(Random, SeededSequencesRepeat) {
    RandomGenerator a(42), b(42), c(43);
    std::vector<float> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 100));
    RandomGenerator zero(0);  // a zero seed still gives a working generator
    std::set<float> distinct;
    for (float v : Draw(zero, 50)) distinct.insert(v);
    EXPECT_GT(distinct.size(), 45u);
}

TEST(Random, StaticAccessUsesTheCurrentEngineAndItsSeed) {
    std::vector<int> runs[2];
    for (auto& run : runs) {
        // Each pass has its own engine, gone before the next begins, so equal runs come from the
        // seed and not from carried-over state.
        Engine engine(EngineOptions{.seed = 7});
        for (int i = 0; i < 20; ++i) run.push_back(Random::Range(0, 1000));
        Random::InitState(7);
        EXPECT_EQ(Random::Range(0, 1000), run.front()) << "InitState restarts the sequence";
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(Random, ValueMapsTheBitExtremesOntoBothEnds) {
    struct Case {
        std::uint32_t bits;
        float value;
    };
    // The rows fit dropping the low eight bits and dividing the other 24 by 16777215, which makes
    // both 0 and 1 reachable: 0xFF drops to 0, and 0x80000000 becomes 8388608.
    for (Case c : {Case{0, 0.0f}, Case{0xFF, 0.0f}, Case{0xFFFFFFFFu, 1.0f}, Case{0xFFFFFF00u, 1.0f},
                   Case{0x80000000u, 8388608.0f / 16777215.0f}})
        EXPECT_EQ(RandomGenerator::UnitFromBits(c.bits), c.value) << std::hex << c.bits;
    EXPECT_LT(RandomGenerator::UnitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(RandomGenerator::UnitFromBits(0x100u), 0.0f);
    float previous = 0;
    // The counter is 64 bits wide because a 32-bit one would wrap and never pass the limit. The
    // step gives 272 samples.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 0x00F0F0F1ull) {
        float v = RandomGenerator::UnitFromBits(static_cast<std::uint32_t>(bits));
        EXPECT_GE(v, previous);
        previous = v;
    }
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
    RandomGenerator g(3);
    struct Case {
        float min, max;
    };
    // The ends may come in either order, and both are allowed results.
    for (Case c : {Case{0.1f, 0.3f}, Case{-5, 5}, Case{2, 2}, Case{10, -10}, Case{1e-7f, 2e-7f}}) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float v = g.Range(c.min, c.max);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
}

TEST(Random, IntRangeIsHalfOpenAndEmptyRangesGiveMin) {
    RandomGenerator g(11);
    struct Case {
        int min, max;
        std::set<int> all;  // every value a long run must reach
    };
    const Case cases[] = {
        {0, 1, {0}}, {-3, 3, {-3, -2, -1, 0, 1, 2}}, {5, 5, {5}}, {7, 3, {7}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(g.Range(c.min, c.max));
        EXPECT_EQ(seen, c.all) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, so max - min must not be
        // computed as one.
        int v = g.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

// Uniform rotations: unit length, seeded, and no axis favoured (a uniform rotation takes the
// forward axis anywhere on the sphere, so its mean comes near zero).
TEST(Random, RotationsAreUnitSeededAndSpreadOverTheSphere) {
    RandomGenerator a(11), b(11);
    Vector3 meanForward;
    float meanAbsY = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Quaternion q = a.Rotation();
        EXPECT_EQ(q, b.Rotation());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        meanForward = meanForward + q * Vector3::Forward() / kDraws;
        meanAbsY += std::fabs(q.y) / kDraws;
    }
    // The mean of 4000 independent unit vectors typically has length near 1 / sqrt(4000) = 0.016,
    // so 0.05 leaves about three times that.
    EXPECT_LT(meanForward.Magnitude(), 0.05f);
    // One component of a uniform unit quaternion has E|y| = 4 / (3 pi).
    EXPECT_NEAR(meanAbsY, 0.4244f, 0.02f);
}

}  // namespace
}  // namespace bulwark
