#pragma once

#include <cstddef>

namespace bulwark {

// Memory for the many small things a scene is made of (objects and components: an enemy has
// dozens). Sizes are rounded up to 8 bytes and carved from blocks of their size, with no header
// per allocation, which the general heap would add to each. Freed memory waits for the next
// allocation of its size; blocks are kept for the whole run. Main thread only, as everything
// that makes scene objects is. Sizes above kMaxSize, and every size in a sanitizer build (so that
// it sees each allocation), go to the general heap.
class SmallBlocks {
public:
    static constexpr std::size_t kMaxSize = 512;

    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
    // True in a sanitizer build, where every size goes to the general heap.
    static bool PassesThrough();
    // Bytes of the blocks that wait free (taken from the heap, not in use), for measurements
    // that should count only what is in use whatever ran before.
    static std::size_t FreeBytes();
};

}  // namespace bulwark
