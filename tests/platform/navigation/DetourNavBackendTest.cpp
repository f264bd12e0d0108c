#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavBackend.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The crowd of a flat 40 x 40 floor, driven through the backend.
class CrowdTest : public ::testing::Test {
protected:
    CrowdTest() : scene(engine.LoadEmptyScene("Crowd")) { test::BakeFlatFloor(scene); }

    NavBackend& Backend() { return engine.System<NavigationSystem>().Backend(); }

    NavBackend::AgentId Add(const Vector3& at, float radius = 0.5f, bool resting = false) {
        NavAgentParams p;
        p.radius = radius;
        p.avoidance = ObstacleAvoidanceType::Low;
        p.resting = resting;
        return Backend().AddAgent(at, p);
    }

    std::vector<NavBackend::AgentId> NeighboursOf(NavBackend::AgentId id) {
        NavBackend::AgentId ids[8];
        const int n = Backend().Neighbours(id, ids, 8);
        return {ids, ids + n};
    }

    Engine engine;
    Scene& scene;
};

// A resting agent takes no part in the crowd's neighbour search, yet it still knows the agents
// it touches (a queue needs them): within its own and the largest radius and a little more.
TEST_F(CrowdTest, ARestingAgentKnowsTheAgentsWithinTouchingReachNearestFirst) {
    const auto resting = Add({0, 0, 0}, 0.5f, true);
    const auto farther = Add({1.3f, 0, 0});
    const auto nearer = Add({0, 0, -0.9f});
    Add({0, 0, 2.7f});
    Add({-6, 0, 0});
    Backend().Update(kDt);
    EXPECT_EQ(NeighboursOf(resting), (std::vector<NavBackend::AgentId>{nearer, farther}));

    // A bigger agent than any before: the resting one reaches it too.
    const auto big = Add({-2.4f, 0, 0}, 1.5f);
    Backend().Update(kDt);
    EXPECT_EQ(NeighboursOf(resting), (std::vector<NavBackend::AgentId>{nearer, farther, big}));
}

// A stopped agent is only an obstacle once it has halted, yet a walker pressing into it wakes
// it into the crowd's collisions: the walker shoves it aside and gets by, and it halts again.
TEST_F(CrowdTest, AHaltedAgentIsShovedByAWalkerPressingIntoItAndHaltsAgain) {
    auto add = [&](const Vector3& at, ObstacleAvoidanceType avoidance) -> NavMeshAgent& {
        GameObject& go = scene.CreateObject("Walker");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) { a.obstacleAvoidanceType = avoidance; });
    };
    NavMeshAgent& stopped = add({0, 0, 0}, ObstacleAvoidanceType::Low);
    stopped.SetIsStopped(true);
    // Without avoidance the walker heads straight into it.
    NavMeshAgent& walker = add({-8, 0, 0.3f}, ObstacleAvoidanceType::None);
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
    const Vector3 after = stopped.GetTransform().Position();
    engine.StepFrames(60);
    EXPECT_LT(Flat(stopped.GetTransform().Position(), after), 1e-4f) << "halted again";
}

// A crowd sent to one building asks for the same destination again and again; the answer is
// the mesh's, so a new mesh answers afresh.
TEST_F(CrowdTest, ADestinationAskedAgainAfterARebakeIsSearchedOnTheNewMesh) {
    NavigationSystem& nav = engine.System<NavigationSystem>();
    const Vector3 centre{-8, 0, -8};
    auto before = nav.FindDestination(centre, 2.0f);
    ASSERT_TRUE(before);
    EXPECT_LT(Flat(*before, centre), 0.05f);
    EXPECT_EQ(nav.FindDestination(centre, 2.0f), before);

    test::AddObstacle(scene, {-8, 1, -8}, {2, 2, 2}, "House");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    auto after = nav.FindDestination(centre, 2.0f);
    ASSERT_TRUE(after);
    EXPECT_GT(Flat(*after, centre), 1.0f) << "the house now stands there";
}

}  // namespace
}  // namespace bulwark
