/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state, using the
 * xoshiro128** step. A seed is spread over the state, and floats, integers and rotations are all
 * derived from the same stream, so each draw shifts the results of later ones. The static Random
 * calls share the current engine's generator.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace bulwark {

namespace {
// k must be 1 to 31, since a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint32_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
    std::uint64_t state = seed;
    for (auto& s : s_) s = SplitMix(state);
    // An all-zero state would only ever step to itself and yield zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomGenerator::NextU32() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomGenerator::Value() { return UnitFromBits(NextU32()); }

float RandomGenerator::UnitFromBits(std::uint32_t bits) {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable, and exact in float.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    float t = Value();
    if (t >= 1.0f) return max;  // min + (max - min) * 1 can round past max
    // Rounding can also overshoot slightly below t = 1; ordering the bounds lets min exceed max.
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    // An empty or reversed range returns min without drawing, so the stream does not advance.
    if (max <= min) return min;
    // Widened first because the difference can exceed an int, as from INT_MIN to INT_MAX.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for a span of 6 it is 4, so low values 0 to 3 are redrawn. Since
        // it is below span, the outer test skips the division in other cases.
        std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high half lies in 0 to span - 1, so max itself is never returned.
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

// Shoemake's subgroup method: three uniform numbers give a uniform unit quaternion.
Quaternion RandomGenerator::Rotation() {
    constexpr float kTwoPi = 6.28318530718f;
    // Separate declarators run left to right, which fixes the order of the draws for a given seed.
    const float u1 = Value(), u2 = Value(), u3 = Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3),
                      b * std::cos(kTwoPi * u3))
        .Normalized();
}

void Random::InitState(std::uint32_t seed) { Engine::Current().GetRandom().Seed(seed); }
float Random::Value() { return Engine::Current().GetRandom().Value(); }
float Random::Range(float min, float max) { return Engine::Current().GetRandom().Range(min, max); }
int Random::Range(int min, int max) { return Engine::Current().GetRandom().Range(min, max); }
Quaternion Random::Rotation() { return Engine::Current().GetRandom().Rotation(); }

}  // namespace bulwark
