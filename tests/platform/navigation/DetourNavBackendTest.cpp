#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

    // `n` agents in rows along the floor's south edge, every one sent north at once.
    std::vector<NavMeshAgent*> SendOffAtOnce(int n) {
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < n; ++i) {
            agents.push_back(&Add({-15.0f + static_cast<float>(i % 10) * 3, 0, -15.0f + static_cast<float>(i / 10) * 2},
                                  ObstacleAvoidanceType::Low));
        }
        for (NavMeshAgent* a : agents) a->SetDestination(a->GetTransform().Position() + Vector3{0, 0, 24});
        return agents;
    }
    static int Pending(const std::vector<NavMeshAgent*>& agents) {
        return static_cast<int>(std::count_if(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->PathPending(); }));
    }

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

// A crowd plans the first stretch of each new path in the step after it is asked for; a crowd
// sent off at once (its building fell) is planned a few agents a step, first asked first
// served: eight a step for a crowd of up to 128 slots.
TEST_F(CrowdTest, ACrowdSentOffAtOnceIsPlannedAFewAgentsAStep) {
    std::vector<NavMeshAgent*> agents = SendOffAtOnce(40);
    std::vector<Vector3> start;
    for (NavMeshAgent* a : agents) start.push_back(a->GetTransform().Position());
    EXPECT_EQ(Pending(agents), 40);
    engine.StepFrames(1);
    EXPECT_EQ(Pending(agents), 32);
    for (size_t i = 0; i < agents.size(); ++i) {
        if (i < 8) EXPECT_FALSE(agents[i]->PathPending()) << "the first to ask go first";
        else EXPECT_LT(Flat(agents[i]->GetTransform().Position(), start[i]), 1e-3f) << "agent " << i << " waits where it stood";
    }
    engine.StepFrames(4);
    EXPECT_EQ(Pending(agents), 0);
    engine.AdvanceSeconds(10);
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_GT(Flat(agents[i]->GetTransform().Position(), start[i]), 23.0f) << "agent " << i << " walked the way";
}

// A request still waiting for its turn goes when the agent is stopped, warped or sent
// elsewhere before it: the agent never walks to the old point.
TEST_F(CrowdTest, AWaitingRequestIsForgottenWhenTheAgentIsStoppedWarpedOrSentElsewhere) {
    std::vector<NavMeshAgent*> agents = SendOffAtOnce(40);
    NavMeshAgent& stopped = *agents[30];
    NavMeshAgent& reset = *agents[31];
    NavMeshAgent& warped = *agents[32];
    NavMeshAgent& resent = *agents[33];
    const Vector3 stoppedAt = stopped.GetTransform().Position(), resetAt = reset.GetTransform().Position();
    stopped.SetIsStopped(true);
    reset.ResetPath();
    ASSERT_TRUE(warped.Warp({12, 0, -12}));
    const Vector3 elsewhere{-12, 0, -5};
    ASSERT_TRUE(resent.SetDestination(elsewhere));
    engine.AdvanceSeconds(10);
    EXPECT_LT(Flat(stopped.GetTransform().Position(), stoppedAt), 0.5f);
    EXPECT_LT(Flat(reset.GetTransform().Position(), resetAt), 0.5f);
    EXPECT_LT(Flat(warped.GetTransform().Position(), {12, 0, -12}), 0.5f);
    EXPECT_LT(Flat(resent.GetTransform().Position(), elsewhere), 0.1f);
}

// Targets are snapped to the mesh once for a crowd asking for the same point; a new mesh
// snaps them afresh, so a point asked for before and after a rebake is still reached.
TEST_F(CrowdTest, APointAskedForBeforeAndAfterARebakeIsReachedOnTheNewMesh) {
    const Vector3 goal{10, 0, 10};
    NavMeshAgent& first = Add({-10, 0, -10}, ObstacleAvoidanceType::Low);
    ASSERT_TRUE(first.SetDestination(goal));
    engine.AdvanceSeconds(12);
    ASSERT_LT(Flat(first.GetTransform().Position(), goal), 0.1f);
    first.GetGameObject().SetActive(false);

    test::AddObstacle(scene, {0, 1, 0}, {6, 2, 6}, "House");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    NavMeshAgent& second = Add({-10, 0, -10}, ObstacleAvoidanceType::Low);
    ASSERT_TRUE(second.SetDestination(goal));
    engine.AdvanceSeconds(12);
    EXPECT_LT(Flat(second.GetTransform().Position(), goal), 0.1f);
}

}  // namespace
}  // namespace bulwark
