/*
 * Serves small sizes from free lists, one per multiple of 8 bytes, and hands the rest to the
 * general heap. Allocate pops the head of its list, calling Grow when it is empty; Free pushes the
 * memory back on the same list. With no header to tell the size, Free must get the size given to
 * Allocate. Both keep freeBytes in step with the lists.
 */
#include "platform/core/SmallBlocks.h"

#include <array>
#include <new>
#include <vector>

namespace bulwark {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassThrough = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPassThrough = true;
#else
constexpr bool kPassThrough = false;
#endif
#else
constexpr bool kPassThrough = false;
#endif

constexpr std::size_t kGrain = 8;
constexpr std::size_t kClasses = SmallBlocks::kMaxSize / kGrain;
constexpr std::size_t kBlockBytes = 16 * 1024;

// Laid over free memory only: the link takes the first bytes of a slot, so kGrain must be no
// smaller than a pointer.
struct Slot {
    Slot* next;
};

struct Pools {
    std::array<Slot*, kClasses> free{};
    std::size_t freeBytes = 0;
    std::vector<void*> blocks;

    void Grow(std::size_t index) {
        // Index 2 gives 24-byte slots: 682 fit in 16384 bytes and the last 16 stay unused.
        const std::size_t slotBytes = (index + 1) * kGrain;
        void* block = ::operator new(kBlockBytes);
        blocks.push_back(block);
        auto* bytes = static_cast<unsigned char*>(block);
        // Handed out from the block's start, so one size's objects lie in order.
        for (std::size_t at = (kBlockBytes / slotBytes) * slotBytes; at >= slotBytes; at -= slotBytes) {
            auto* slot = reinterpret_cast<Slot*>(bytes + at - slotBytes);
            slot->next = free[index];
            free[index] = slot;
            freeBytes += slotBytes;
        }
    }
};

Pools& ThePools() {
    // Never destroyed: objects of statics may be freed after main returns.
    static Pools* pools = new Pools;
    return *pools;
}

// Sizes 1 to 8 give 0, 9 gives 1 and 512 gives 63; size 0 would wrap around, so callers send it to
// the heap.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

bool SmallBlocks::PassesThrough() { return kPassThrough; }


void* SmallBlocks::Allocate(std::size_t size) {
    if (kPassThrough || size == 0 || size > kMaxSize) return ::operator new(size);
    Pools& pools = ThePools();
    const std::size_t index = ClassOf(size);
    if (!pools.free[index]) pools.Grow(index);
    Slot* slot = pools.free[index];
    pools.free[index] = slot->next;
    pools.freeBytes -= (index + 1) * kGrain;
    return slot;
}

void SmallBlocks::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (kPassThrough || size == 0 || size > kMaxSize) {
        ::operator delete(p);
        return;
    }
    Pools& pools = ThePools();
    const std::size_t index = ClassOf(size);
    auto* slot = static_cast<Slot*>(p);
    slot->next = pools.free[index];
    pools.free[index] = slot;
    pools.freeBytes += (index + 1) * kGrain;
}

std::size_t SmallBlocks::FreeBytes() { return ThePools().freeBytes; }

}  // namespace bulwark
