#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/navigation/AgentGrid.h"

namespace bulwark {
namespace {

struct Point {
    float x, z;
};

std::vector<int> Query(const AgentGrid& grid, float minX, float minZ, float maxX, float maxZ, int max = 4096) {
    std::vector<int> ids(static_cast<size_t>(max));
    ids.resize(static_cast<size_t>(grid.Query(minX, minZ, maxX, maxZ, ids.data(), max)));
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> Inside(const std::vector<Point>& points, float minX, float minZ, float maxX, float maxZ) {
    std::vector<int> ids;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].x >= minX && points[i].x <= maxX && points[i].z >= minZ && points[i].z <= maxZ)
            ids.push_back(static_cast<int>(i));
    return ids;
}

// A crowd's worth of points, many sharing buckets, asked about boxes of every size: the grid
// finds exactly the points a look at every one would, edges included, and filled again it
// forgets the old points.
TEST(AgentGrid, FindsExactlyThePointsInsideABox) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-60, 60);
    std::vector<Point> points;
    for (int i = 0; i < 3000; ++i) points.push_back({spread(random), spread(random)});
    points.push_back({0, 0});
    points.push_back({1.5f, -1.5f});  // on a cell corner
    AgentGrid grid;
    for (int fill = 0; fill < 2; ++fill) {
        grid.Begin(1.5f);
        for (size_t i = 0; i < points.size(); ++i) grid.Add(static_cast<int>(i), points[i].x, points[i].z);
        grid.Finish();
        ASSERT_EQ(grid.Size(), static_cast<int>(points.size()));
        struct Box {
            float minX, minZ, maxX, maxZ;
        };
        const Box boxes[] = {{-1.7f, -1.7f, 1.7f, 1.7f}, {1.5f, -1.5f, 1.5f, -1.5f}, {-3, 10, 7, 12},
                             {-59, -59, -40, -20}, {-200, -200, 200, 200}, {100, 100, 120, 120}};
        for (const Box& b : boxes) {
            EXPECT_EQ(Query(grid, b.minX, b.minZ, b.maxX, b.maxZ), Inside(points, b.minX, b.minZ, b.maxX, b.maxZ))
                << "box " << b.minX << " " << b.minZ << " " << b.maxX << " " << b.maxZ;
        }
        for (Point& p : points) p = {p.z * 0.5f, p.x * 0.5f};  // the crowd moved
    }
}

TEST(AgentGrid, StopsAtTheRoomItIsGivenAndAnswersNothingWhenEmpty) {
    AgentGrid grid;
    grid.Begin(1);
    grid.Finish();
    EXPECT_TRUE(Query(grid, -5, -5, 5, 5).empty());
    grid.Begin(1);
    for (int i = 0; i < 50; ++i) grid.Add(i, 0.01f * static_cast<float>(i), 0);
    grid.Add(50, 1e9f, -1e9f);  // far off: neither lost nor in the way
    grid.Finish();
    EXPECT_EQ(Query(grid, -1, -1, 1, 1, 8).size(), 8u);
    EXPECT_EQ(Query(grid, -1, -1, 1, 1).size(), 50u);
    EXPECT_EQ(Query(grid, 1e9f - 1, -1e9f - 1, 1e9f + 1, -1e9f + 1), std::vector<int>{50});
}

}  // namespace
}  // namespace bulwark
