#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

using test::AddGround;
using test::AddObstacle;
using test::AddSurfaceAndBake;

TEST(NavMeshPath, WalksRoundAWallAndEndsAtTheGoal) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Path");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});
    AddObstacle(scene, {0, 1, 0}, {10, 2, 1});  // x from -5 to 5 across the straight line
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    std::vector<Vector3> corners;
    ASSERT_EQ(NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, corners), NavStatus::Ok);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.back().x, 0, 1e-3f);
    EXPECT_NEAR(corners.back().z, 4, 1e-3f);
    // The first turn is at one of the wall's ends, not through it.
    EXPECT_GT(std::abs(corners[1].x), 5.0f);
}

TEST(NavMeshPath, AnEnclosedGoalGivesAPartialWalkAndOffMeshOrNoMeshFail) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Path");
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, corners), NavStatus::NoNavMesh);
    EXPECT_TRUE(corners.empty());

    AddGround(scene, {0, -0.5f, 0}, {30, 1, 30});
    // A pen of four walls around (8, 8).
    AddObstacle(scene, {8, 1, 5}, {8, 2, 1});
    AddObstacle(scene, {8, 1, 11}, {8, 2, 1});
    AddObstacle(scene, {5, 1, 8}, {1, 2, 8});
    AddObstacle(scene, {11, 1, 8}, {1, 2, 8});
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, -8}, {8, 0, 8}, corners), NavStatus::PartialResult);
    ASSERT_FALSE(corners.empty());
    EXPECT_GT(Vector3::Distance(corners.back(), {8, 0, 8}), 2.0f);
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, -8}, {0, 50, 0}, corners), NavStatus::NotOnNavMesh);
    EXPECT_TRUE(corners.empty());
}

// Ends off the mesh are snapped onto it when they lie within reach (two metres aside, four up or
// down) and refused beyond it, the start as well as the goal.
TEST(NavMeshPath, EndsNearTheMeshAreSnappedOntoItAndFarOnesRefused) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Path");
    AddGround(scene, {0, -0.5f, 0}, {20, 1, 20});  // walkable to a little inside x, z = +-10
    ASSERT_EQ(AddSurfaceAndBake(scene).BuildNavMesh(), NavStatus::Ok);

    struct Case {
        Vector3 from, to;
        NavStatus status;
    };
    const Case cases[] = {
        {{11, 0, 0}, {-4, 0, 0}, NavStatus::Ok},            // start beside the mesh
        {{0, 2, 3}, {0, -2, -3}, NavStatus::Ok},            // both above and below it
        {{3, 0, 3}, {3, 0, 3}, NavStatus::Ok},              // a walk of no length
        {{13, 0, 0}, {-4, 0, 0}, NavStatus::NotOnNavMesh},  // start too far aside
        {{0, -6, 0}, {-4, 0, 0}, NavStatus::NotOnNavMesh},  // start too far below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << "," << c.from.z);
        std::vector<Vector3> corners{{9, 9, 9}};
        ASSERT_EQ(NavMesh::CalculatePath(c.from, c.to, corners), c.status);
        if (c.status != NavStatus::Ok) {
            EXPECT_TRUE(corners.empty());
            continue;
        }
        ASSERT_FALSE(corners.empty());
        // Corners lie on the mesh (the floor's top is y = 0), the first at the snapped start.
        for (const Vector3& p : corners) {
            EXPECT_LT(std::abs(p.x), 10.0f);
            EXPECT_NEAR(p.y, 0, 0.3f);
        }
        EXPECT_NEAR(corners.front().z, c.from.z, 1e-3f);
        EXPECT_NEAR(corners.back().x, c.to.x, 1e-3f);
        EXPECT_NEAR(corners.back().z, c.to.z, 1e-3f);
    }
}

}  // namespace
}  // namespace bulwark
