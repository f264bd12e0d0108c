#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SmallBlocks.h"

namespace bulwark {
namespace {

// Sizes of every kind share out blocks without overlapping, aligned as the heap would be for
// them; what is freed is handed out again to its own size, so a scene that makes and drops
// objects over and over keeps the same memory.
TEST(SmallBlocksTest, SlotsDoNotOverlapAndFreedOnesAreTakenAgain) {
    struct Taken {
        unsigned char* at;
        std::size_t size;
    };
    std::vector<Taken> taken;
    for (std::size_t size : {1u, 8u, 9u, 64u, 100u, 216u, 512u, 513u, 4096u})
        for (int i = 0; i < 300; ++i) {
            auto* p = static_cast<unsigned char*>(SmallBlocks::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << size;
            for (std::size_t b = 0; b < size; ++b) p[b] = static_cast<unsigned char>(size);
            taken.push_back({p, size});
        }
    for (const Taken& t : taken)
        for (std::size_t b = 0; b < t.size; ++b) ASSERT_EQ(t.at[b], static_cast<unsigned char>(t.size)) << "overwritten";
    const std::size_t freeBefore = SmallBlocks::FreeBytes();
    for (const Taken& t : taken) SmallBlocks::Free(t.at, t.size);
    if (SmallBlocks::PassesThrough()) GTEST_SKIP() << "a sanitizer build hands every size to the heap";
    std::size_t small = 0;
    for (const Taken& t : taken)
        if (t.size <= SmallBlocks::kMaxSize) small += (t.size + 7) / 8 * 8;
    EXPECT_EQ(SmallBlocks::FreeBytes() - freeBefore, small) << "what waits free is counted, the heap's own are not";
    std::set<unsigned char*> freed;
    for (const Taken& t : taken)
        if (t.size == 216) freed.insert(t.at);
    for (int i = 0; i < 300; ++i) {
        auto* p = static_cast<unsigned char*>(SmallBlocks::Allocate(216));
        EXPECT_TRUE(freed.count(p)) << "a fresh slot while freed ones wait";
        SmallBlocks::Free(p, 216);
    }
}

// Objects and components come from the blocks: destroyed and made again, they reuse them.
TEST(SmallBlocksTest, ObjectsAndComponentsMadeAgainReuseWhatTheDestroyedOnesLeft) {
    if (SmallBlocks::PassesThrough()) GTEST_SKIP() << "a sanitizer build hands every size to the heap";
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Blocks");
    std::set<const void*> before;
    for (int i = 0; i < 50; ++i) before.insert(&scene.CreateObject("Temp"));
    for (size_t i = scene.RootCount(); i-- > 0;) Destroy(scene.Root(i));
    engine.StepFrames(1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(before.count(&scene.CreateObject("Again")));
}

}  // namespace
}  // namespace bulwark
