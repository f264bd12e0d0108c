#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/BroadphaseGrid.h"

namespace bulwark {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// The grid reports exactly the pairs a test of every pair finds, each once, for a mix of
// points, small and huge boxes and boxes with bad coordinates; two passive boxes are no pair.
TEST(BroadphaseGrid, FindsExactlyTheOverlappingPairsOnce) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-50, 50), small(0, 1.5f), big(5, 30);
    for (int round = 0; round < 5; ++round) {
        std::vector<BroadphaseGrid::Entry> entries;
        for (int i = 0; i < 600; ++i) {
            const Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
            const float s = i % 20 == 0 ? big(rng) : (i % 7 == 0 ? 0.0f : small(rng));
            BroadphaseGrid::Entry e{{c - Vector3{s, s, s}, c + Vector3{s, s, s}}, 1u << (i % 3), 0};
            e.meets = i % 3 == 0 ? 0b110u : 0b001u;  // layer 0 meets 1 and 2; those meet 0 only
            e.passive = i % 4 == 1 || i % 40 == 20;  // small and big ones
            if (i == 17) e.box.min.x = std::numeric_limits<float>::quiet_NaN();
            entries.push_back(e);
        }
        BroadphaseGrid grid;
        grid.Build(entries);
        std::vector<Pair> found;
        grid.FindPairs(found);
        std::set<Pair> unique(found.begin(), found.end());
        EXPECT_EQ(unique.size(), found.size()) << "a pair came twice";
        std::set<Pair> expected;
        for (std::uint32_t i = 0; i < entries.size(); ++i)
            for (std::uint32_t j = i + 1; j < entries.size(); ++j)
                if ((entries[i].meets & entries[j].layerBit) && entries[i].box.Overlaps(entries[j].box) && i != 17 &&
                    j != 17 && !(entries[i].passive && entries[j].passive))
                    expected.insert({i, j});
        EXPECT_EQ(unique, expected);
        EXPECT_FALSE(expected.empty());
    }
}

}  // namespace
}  // namespace bulwark
