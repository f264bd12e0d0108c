#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <recastnavigation/DetourProximityGrid.h>

#include "platform/navigation/ProximityGridCopy.h"

namespace bulwark {
namespace {

struct GridDeleter {
    void operator()(dtProximityGrid* g) const { dtFreeProximityGrid(g); }
};

std::vector<unsigned short> Query(const dtProximityGrid& grid, const float* box, int max) {
    std::vector<unsigned short> ids(static_cast<size_t>(max));
    ids.resize(static_cast<size_t>(grid.queryItems(box[0], box[1], box[2], box[3], ids.data(), max)));
    return ids;
}

std::vector<unsigned short> Query(const ProximityGridCopy& copy, const float* box, int max) {
    std::vector<unsigned short> ids(static_cast<size_t>(max));
    ids.resize(static_cast<size_t>(copy.QueryItems(box[0], box[1], box[2], box[3], ids.data(), max)));
    return ids;
}

// The copy answers every query as the crowd's own grid does: the same ids in the same order,
// cut at the same place, for crowds piled up or spread out, with negative cells, and with a
// pool too small for every cell entry (the grid then drops the latest agents' cells).
TEST(ProximityGridCopyTest, AnswersEveryQueryAsTheCrowdsGridDoes) {
    struct Case {
        const char* name;
        int agents;
        float spread;  // agents stand within this of the origin
        int pool;      // cell entries the grid has room for
        int max;       // ids a query asks for at most
    };
    const Case cases[] = {
        {"a pile", 300, 3.0f, 1200, 64},
        {"a field", 500, 40.0f, 2000, 64},
        {"a small pool", 200, 5.0f, 250, 64},
        {"a short answer", 200, 4.0f, 800, 6},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr float kCell = 1.5f;
        std::unique_ptr<dtProximityGrid, GridDeleter> grid(dtAllocProximityGrid());
        ASSERT_TRUE(grid->init(c.pool, kCell));
        std::uniform_real_distribution<float> at(-c.spread, c.spread), radius(0.3f, 0.9f);
        std::vector<ProximityGridCopy::Item> items;
        for (int i = 0; i < c.agents; ++i) {
            const ProximityGridCopy::Item it{at(rng), at(rng), radius(rng)};
            items.push_back(it);
            grid->addItem(static_cast<unsigned short>(i), it.x - it.radius, it.z - it.radius, it.x + it.radius,
                          it.z + it.radius);
        }
        ProximityGridCopy copy;
        ASSERT_TRUE(copy.Fill(items, grid->getCellSize(), c.pool));
        std::uniform_real_distribution<float> reach(0.2f, 3.0f);
        for (int q = 0; q < 400; ++q) {
            const float x = at(rng), z = at(rng), r = reach(rng);
            const float box[4] = {x - r, z - r, x + r, z + r};
            ASSERT_EQ(Query(copy, box, c.max), Query(*grid, box, c.max)) << "query " << q;
        }
    }
}

TEST(ProximityGridCopyTest, AnEmptyCopyFindsNothingAndOneTooSpreadOutIsNotMade) {
    ProximityGridCopy copy;
    const float box[4] = {-5, -5, 5, 5};
    EXPECT_TRUE(copy.Fill({}, 1.5f, 16));
    EXPECT_TRUE(Query(copy, box, 8).empty());
    EXPECT_FALSE(copy.Fill({{0, 0, 0.5f}, {1e6f, 1e6f, 0.5f}}, 1.5f, 16));
    EXPECT_FALSE(copy.Ready()) << "the crowd's own grid answers instead";
}

}  // namespace
}  // namespace bulwark
