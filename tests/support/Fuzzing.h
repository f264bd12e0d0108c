#pragma once

#include <cstdint>

namespace bulwark {

// Fuzz tests run a few inputs in the suite; scripts/fuzz runs many more through these:
// BULWARK_FUZZ_COUNT (how many inputs) and BULWARK_FUZZ_SEED (which ones).
int FuzzCount(int inSuite);
std::uint32_t FuzzSeed(std::uint32_t inSuite);

// Stops the process when one input takes longer than `seconds` (a hang), naming the fuzzer,
// its seed and the input, so scripts/fuzz can report it. One per fuzz loop; Next() per input.
class FuzzWatchdog {
public:
    FuzzWatchdog(const char* fuzzer, std::uint32_t seed, unsigned seconds = 10);
    ~FuzzWatchdog();
    void Next(long input);

private:
    unsigned seconds_;
};

}  // namespace bulwark
