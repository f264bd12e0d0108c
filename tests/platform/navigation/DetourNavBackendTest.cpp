#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The crowd of a flat 40 x 40 floor.
class CrowdTest : public ::testing::Test {
protected:
    CrowdTest() : scene(engine.LoadEmptyScene("Crowd")) { test::BakeFlatFloor(scene); }

    NavMeshAgent& Add(const Vector3& at, ObstacleAvoidanceType avoidance) {
        GameObject& go = scene.CreateObject("Walker");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) { a.obstacleAvoidanceType = avoidance; });
    }

    Engine engine;
    Scene& scene;
};

// A stopped agent steers no more, yet it stays in the crowd's collisions: a walker running into
// it shoves it aside (a siege's press brings its front within reach of the buildings), and
// both get by.
TEST_F(CrowdTest, AStoppedAgentIsStillShovedByAWalkerRunningIntoIt) {
    NavMeshAgent& stopped = Add({0, 0, 0}, ObstacleAvoidanceType::Low);
    stopped.SetIsStopped(true);
    // Without avoidance the walker heads straight into it.
    NavMeshAgent& walker = Add({-8, 0, 0.3f}, ObstacleAvoidanceType::None);
    walker.SetDestination({8, 0, 0.3f});
    engine.StepFrames(1);
    const Vector3 held = stopped.GetTransform().Position();
    float shoved = 0;
    for (int f = 0; f < 360; ++f) {
        engine.StepFrames(1);
        shoved = std::max(shoved, Flat(stopped.GetTransform().Position(), held));
    }
    EXPECT_GT(shoved, 0.05f);
    EXPECT_LT(Flat(walker.GetTransform().Position(), {8, 0, 0.3f}), 0.1f) << "the walker got by";
}

}  // namespace
}  // namespace bulwark
