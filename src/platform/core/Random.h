#pragma once

#include <cstdint>

#include "platform/core/Quaternion.h"

namespace bulwark {

// A small, seedable generator (xoshiro128**) whose sequence is the same on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x5EEDu) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // The mapping Value() uses from 32 random bits to [0, 1]: the top 24 bits over 2^24 - 1.
    static float UnitFromBits(std::uint32_t bits);
    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [min, max) for ints; min when the range is empty.
    int Range(int min, int max);
    // A rotation drawn uniformly from all rotations.
    Quaternion Rotation();

private:
    std::uint32_t s_[4];
};

// Static access to the current engine's generator.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Quaternion Rotation();
};

}  // namespace bulwark
