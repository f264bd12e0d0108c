#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyMover.h"
#include "platform/content/ContentTestSupport.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace bulwark {
namespace {

class NavSceneLoadTest : public ContentTest {};

// The enemy comes before the surface and the ground in the file: the bake waits for the whole
// scene, and the content's values reach the surface, the agent and the mover.
TEST_F(NavSceneLoadTest, ALoadedSceneBakesItsNavmeshAndItsEnemiesWalkIt) {
    Build({"Field"});
    Write("scenes/Field.json", R"({"objects": [
        {"name": "Enemy", "position": [-8, 0, 0], "components": [
            {"type": "NavMeshAgent", "acceleration": 20, "radius": 0.4, "obstacleAvoidanceType": "High"},
            {"type": "EnemyMover", "_speed": 4, "_uncertainty": 2}]},
        {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "obstacleLayers": 512, "cellSize": 0.2}]},
        {"name": "House", "position": [8, 1, 0], "layer": 9, "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]}
    ]})");
    Load(0);
    Scene& scene = engine.ActiveScene();
    auto* mover = scene.Find("Enemy")->GetComponent<EnemyMover>();
    NavMeshAgent* agent = mover->Agent();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 4.0f);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    EXPECT_EQ(agent->obstacleAvoidanceType, ObstacleAvoidanceType::High);
    EXPECT_FLOAT_EQ(mover->StoppingDistance(), 4.5f);

    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(engine.System<NavigationSystem>().Settings().cellSize, 0.2f);
    ASSERT_TRUE(agent->IsOnNavMesh());
    int arrived = 0;
    mover->Destinated.Add([&] { ++arrived; });
    mover->Init(&scene.Find("House")->GetTransform());
    engine.AdvanceSeconds(6);
    EXPECT_EQ(arrived, 1);
    // At the house, not in it.
    Vector3 p = mover->GetTransform().Position();
    EXPECT_LE(Vector3::Distance({p.x, 0, p.z}, {8, 0, 0}), 4.5f);
    EXPECT_TRUE(std::fabs(p.x - 8) > 1.4f || std::fabs(p.z) > 1.4f) << p.x << ", " << p.z;
}

}  // namespace
}  // namespace bulwark
