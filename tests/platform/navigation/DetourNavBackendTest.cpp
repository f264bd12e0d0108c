#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <recastnavigation/DetourCrowd.h>

#include "platform/core/Engine.h"
#include "platform/navigation/DetourNavBackend.h"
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

    NavBackend::AgentId AddToBackend(const Vector3& at, float radius = 0.5f, bool resting = false) {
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

// A resting agent takes no part in the crowd's neighbour search, yet it still knows the agents
// it touches (a queue needs them): within its own and the largest radius and a little more.
TEST_F(CrowdTest, ARestingAgentKnowsTheAgentsWithinTouchingReachNearestFirst) {
    const auto resting = AddToBackend({0, 0, 0}, 0.5f, true);
    const auto farther = AddToBackend({1.3f, 0, 0});
    const auto nearer = AddToBackend({0, 0, -0.9f});
    AddToBackend({0, 0, 2.7f});
    AddToBackend({-6, 0, 0});
    Backend().Update(kDt);
    EXPECT_EQ(NeighboursOf(resting), (std::vector<NavBackend::AgentId>{nearer, farther}));

    // A bigger agent than any before: the resting one reaches it too.
    const auto big = AddToBackend({-2.4f, 0, 0}, 1.5f);
    Backend().Update(kDt);
    EXPECT_EQ(NeighboursOf(resting), (std::vector<NavBackend::AgentId>{nearer, farther, big}));
}

// Resting agents search a copy of the grid the crowd's step fills: it answers every query as
// the crowd's own grid does, for a pile of agents of two sizes, some resting, some walking.
TEST_F(CrowdTest, TheCopyOfTheStepsGridAnswersAsTheCrowdsOwnGrid) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pile(-2.5f, 2.5f), field(-18, 18), reach(0.3f, 2.5f);
    std::vector<NavBackend::AgentId> resting;
    for (int i = 0; i < 160; ++i) {
        const Vector3 at = i % 8 == 0 ? Vector3{field(rng), 0, field(rng)} : Vector3{pile(rng), 0, pile(rng)};
        const auto id = AddToBackend(at, i % 3 == 0 ? 0.7f : 0.4f, i % 2 == 0);
        if (i % 2 == 0) resting.push_back(id);
    }
    auto& backend = dynamic_cast<DetourNavBackend&>(Backend());
    for (int step = 0; step < 4; ++step) {
        NeighboursOf(resting[0]);
        backend.Update(kDt);
        ASSERT_TRUE(backend.GridCopy().Ready());
        for (int q = 0; q < 200; ++q) {
            const float x = pile(rng), z = pile(rng), r = reach(rng);
            unsigned short mine[64], crowds[64];
            const int n = backend.GridCopy().QueryItems(x - r, z - r, x + r, z + r, mine, 64);
            const int m = backend.Crowd()->getGrid()->queryItems(x - r, z - r, x + r, z + r, crowds, 64);
            ASSERT_EQ(std::vector<unsigned short>(mine, mine + n), std::vector<unsigned short>(crowds, crowds + m))
                << "step " << step << ", query " << q;
        }
    }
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

}  // namespace
}  // namespace bulwark
