#include "platform/core/LifeToken.h"

#include <memory>
#include <new>
#include <vector>

namespace bulwark {

namespace {

// Freed flags wait here for the next watch; blocks are kept for the whole run. Flags are made
// and freed on the main thread only.
union FlagSlot {
    FlagSlot* next;
    alignas(LifeFlag) unsigned char bytes[sizeof(LifeFlag)];
};

constexpr std::size_t kFlagsPerBlock = 512;

struct FlagBlocks {
    std::vector<std::unique_ptr<FlagSlot[]>> blocks;
    FlagSlot* free = nullptr;

    void* Take() {
        if (!free) Grow();
        FlagSlot* slot = free;
        free = slot->next;
        return slot;
    }
    void Give(void* p) {
        auto* slot = static_cast<FlagSlot*>(p);
        slot->next = free;
        free = slot;
    }
    void Grow() {
        blocks.push_back(std::make_unique<FlagSlot[]>(kFlagsPerBlock));
        FlagSlot* block = blocks.back().get();
        for (std::size_t i = 0; i < kFlagsPerBlock; ++i) Give(&block[kFlagsPerBlock - 1 - i]);
    }
};

FlagBlocks& Blocks() {
    // Never destroyed: watches held by statics may be released after main returns.
    static FlagBlocks* blocks = new FlagBlocks;
    return *blocks;
}

}  // namespace

void* LifeFlag::operator new(std::size_t /*size: always a LifeFlag's, nothing derives from it*/) {
    return Blocks().Take();
}

void LifeFlag::operator delete(void* p) noexcept {
    if (p) Blocks().Give(p);
}

}  // namespace bulwark
