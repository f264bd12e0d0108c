#pragma once

#include <cstdint>

namespace bulwark::bench {

// Heap allocations made by operator new in this program so far (the benchmark binary
// replaces the global operator new to count them).
std::uint64_t AllocationCount();

}  // namespace bulwark::bench
