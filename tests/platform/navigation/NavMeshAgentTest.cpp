#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

using test::AddGround;
using test::AddObstacle;
using test::AddSurfaceAndBake;

constexpr float kDt = 1.0f / 60.0f;

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
float Yaw(const Transform& t) { return t.EulerAngles().y; }

// A 40 x 40 floor with a wall from x = 4 to 6 and z = -5 to 5 in the way of walkers going +x.
class NavAgentTest : public ::testing::Test {
protected:
    NavAgentTest() : scene(engine.LoadEmptyScene("Agents")) {
        AddGround(scene, {0, -0.5f, 0}, {40, 1, 40});
        AddObstacle(scene, {5, 1, 0}, {2, 2, 10});
        AddSurfaceAndBake(scene);
    }

    NavMeshAgent& AddAgent(const Vector3& at, float stoppingDistance = 0) {
        GameObject& go = scene.CreateObject("Walker");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) { a.stoppingDistance = stoppingDistance; });
    }

    static bool InsideWall(const Vector3& p) { return p.x > 4 && p.x < 6 && p.z > -5 && p.z < 5; }

    Engine engine;
    Scene& scene;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 2.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = AddAgent({0, 0, 0}, stopping);
        const Vector3 goal{10, 0, 0};
        ASSERT_TRUE(agent.SetDestination(goal));
        for (int frame = 0; frame < 60 * 12; ++frame) {
            engine.StepFrames(1);
            ASSERT_FALSE(InsideWall(agent.GetTransform().Position())) << "frame " << frame;
        }
        Vector3 end = agent.GetTransform().Position();
        EXPECT_LE(Flat(end, goal), stopping + 0.06f);
        EXPECT_GE(Flat(end, goal), stopping - 0.5f);  // braked to stop near the stopping distance
        EXPECT_LT(agent.Velocity().Magnitude(), 1e-3f);
        EXPECT_TRUE(agent.HasPath());
        EXPECT_LE(agent.RemainingDistance(), stopping + 0.06f);
        agent.GetGameObject().SetActive(false);
    }
}

TEST_F(NavAgentTest, TheTransformIsWhereTheAgentIsEveryFrame) {
    NavMeshAgent& agent = AddAgent({-10, 0, -10});
    agent.SetDestination({-10, 0, 10});
    engine.StepFrames(2);
    for (int frame = 0; frame < 120; ++frame) {
        Vector3 before = agent.GetTransform().Position();
        engine.StepFrames(1);
        Vector3 step = agent.GetTransform().Position() - before;
        // The crowd moves an agent by its velocity each step.
        EXPECT_NEAR(step.z, agent.Velocity().z * kDt, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 1e-4f);
    }
    EXPECT_GT(agent.GetTransform().Position().z, -4.0f);
}

TEST_F(NavAgentTest, ThePathIsPendingUntilTheNextCrowdStep) {
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    engine.StepFrames(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
    // Around the wall is longer than straight through it.
    EXPECT_GT(agent.RemainingDistance(), 11.0f);
}

TEST_F(NavAgentTest, TurnsTowardsItsVelocityAtItsAngularSpeed) {
    NavMeshAgent& agent = AddAgent({-10, 0, 10});
    agent.angularSpeed = 90;
    agent.SetDestination({0, 0, 10});  // along +x; the agent faces +z
    float previous = Yaw(agent.GetTransform());
    for (int frame = 0; frame < 30; ++frame) {
        engine.StepFrames(1);
        float yaw = Yaw(agent.GetTransform());
        EXPECT_LE(std::fabs(yaw - previous), 90 * kDt + 1e-3f) << "frame " << frame;
        previous = yaw;
    }
    engine.AdvanceSeconds(1.0f);
    EXPECT_NEAR(Yaw(agent.GetTransform()), 90.0f, 1.0f);
}

TEST_F(NavAgentTest, WarpJumpsToTheMeshAndDropsThePath) {
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    agent.SetDestination({-10, 0, 0});
    engine.StepFrames(10);
    ASSERT_TRUE(agent.Warp({0, 0, 12}));
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(0, 0, 12));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    engine.StepFrames(30);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {0, 0, 12}), 0.01f);

    EXPECT_FALSE(agent.Warp({0, 50, 0}));  // nowhere near the mesh
    EXPECT_LT(Flat(agent.GetTransform().Position(), {0, 0, 12}), 0.01f);
}

TEST_F(NavAgentTest, MoveSlidesAlongTheMeshAndKeepsTheDestination) {
    NavMeshAgent& agent = AddAgent({0, 0, 12});
    agent.SetDestination({0, 0, 18});
    engine.StepFrames(1);
    Vector3 destination = agent.Destination();
    agent.Move({0.5f, 0, 0});
    EXPECT_NEAR(agent.GetTransform().Position().x, 0.5f, 1e-4f);
    for (int i = 0; i < 20; ++i) agent.Move({1, 0, -1});  // into the wall's top end and along it
    // The wall and the agent radius around it stay clear.
    Vector3 p = agent.GetTransform().Position();
    EXPECT_FALSE(p.x > 3.55f && p.x < 6.45f && p.z > -5.45f && p.z < 5.45f) << p.x << ", " << p.z;
    EXPECT_EQ(agent.Destination(), destination);
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavAgentTest, DisablingLeavesTheCrowdAndEnablingComesBackAtTheTransform) {
    NavigationSystem& nav = engine.System<NavigationSystem>();
    NavMeshAgent& agent = AddAgent({-10, 0, 0});
    agent.SetDestination({-10, 0, 10});
    engine.StepFrames(30);
    agent.SetEnabled(false);
    EXPECT_EQ(nav.AgentCount(), 0u);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    agent.GetTransform().SetPosition({-15, 0, -15});
    engine.StepFrames(5);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(-15, 0, -15));

    agent.SetEnabled(true);
    EXPECT_EQ(nav.AgentCount(), 1u);
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({-15, 0, -10}));
    engine.AdvanceSeconds(3);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-15, 0, -10}), 0.06f);
}

TEST_F(NavAgentTest, MovingTheTransformMovesTheAgentWhichWalksOnFromThere) {
    NavMeshAgent& agent = AddAgent({-10, 0, 0});
    agent.SetDestination({-10, 0, 10});
    engine.StepFrames(20);
    agent.GetTransform().SetPosition({-15, 0, 5});
    engine.StepFrames(1);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-15, 0, 5}), 0.2f);
    engine.AdvanceSeconds(4);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-10, 0, 10}), 0.06f);
}

TEST_F(NavAgentTest, ResetPathAndStoppingHaltTheAgent) {
    NavMeshAgent& resetting = AddAgent({-10, 0, -10});
    NavMeshAgent& stopping = AddAgent({-14, 0, -10});
    resetting.SetDestination({-10, 0, 10});
    stopping.SetDestination({-14, 0, 10});
    engine.AdvanceSeconds(1);
    resetting.ResetPath();
    stopping.SetIsStopped(true);
    EXPECT_FALSE(resetting.HasPath());
    engine.AdvanceSeconds(1);
    Vector3 heldReset = resetting.GetTransform().Position();
    Vector3 heldStop = stopping.GetTransform().Position();
    engine.AdvanceSeconds(1);
    EXPECT_EQ(resetting.GetTransform().Position(), heldReset);
    EXPECT_EQ(stopping.GetTransform().Position(), heldStop);

    stopping.SetIsStopped(false);
    engine.AdvanceSeconds(8);
    EXPECT_LT(Flat(stopping.GetTransform().Position(), {-14, 0, 10}), 0.06f);
}

TEST_F(NavAgentTest, ADestinationInsideAnObstacleIsTheNearestMeshPoint) {
    AddObstacle(scene, {-8, 1, -8}, {2, 2, 2}, "House");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    // The centres of the wall and of the house; the mesh stops an agent radius from their faces.
    for (Vector3 centre : {Vector3{5, 0, 0}, Vector3{-8, 0, -8}}) {
        ASSERT_TRUE(agent.SetDestination(centre));
        Vector3 d = agent.Destination();
        EXPECT_TRUE(NavMesh::SamplePosition(d, 0.01f).has_value());
        EXPECT_NEAR(Flat(d, centre), 1.5f, 0.1f) << d.x << ", " << d.z;
    }
}

// Sent to the centre of a house, whose nearest mesh point lies 1.5 from it, an agent stops
// within its stopping distance of the centre (not of the mesh point); with a shorter stopping
// distance it walks up to the house, stopping about its radius off the mesh's edge, and rests.
TEST_F(NavAgentTest, TheStoppingDistanceCountsFromThePointAskedForInsideAnObstacle) {
    AddObstacle(scene, {-8, 1, -8}, {2, 2, 2}, "House");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    const Vector3 centre{-8, 0, -8};
    const float upToTheHouse = 1.5f + 0.5f + 0.05f;
    for (float stopping : {2.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = AddAgent({6, 0, 8}, stopping);
        ASSERT_TRUE(agent.SetDestination(centre));
        engine.AdvanceSeconds(12);
        const float end = Flat(agent.GetTransform().Position(), centre);
        const float wanted = std::max(stopping, upToTheHouse);
        EXPECT_LE(end, wanted + 0.06f);
        EXPECT_GE(end, wanted - 0.5f);  // braked near it, not run on
        EXPECT_LT(agent.Velocity().Magnitude(), 1e-3f);
        EXPECT_LE(agent.RemainingDistance(), wanted - 1.5f + 0.06f);
        agent.GetGameObject().SetActive(false);
    }
}

// Every agent stands clear of the others and of the wall, so nothing but a fault in the growth
// could move one.
TEST_F(NavAgentTest, ACrowdLargerThanItsFirstSizeKeepsEveryAgentInPlace) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) agents.push_back(&AddAgent({-18.0f + (i % 20) * 1.1f, 0, -18.0f + (i / 20) * 1.1f}));
    std::vector<Vector3> placed;
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->IsOnNavMesh());
        placed.push_back(a->GetTransform().Position());
    }
    engine.StepFrames(1);
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(Flat(agents[i]->GetTransform().Position(), placed[i]), 0.05f) << "agent " << i;
}

TEST_F(NavAgentTest, ARebakePutsAgentsOnTheNewMeshAndTheyWalkOn) {
    NavMeshAgent& agent = AddAgent({0, 0, -12});
    agent.SetDestination({10, 0, -12});
    engine.AdvanceSeconds(1);
    // A new wall across the way: the agent goes round it.
    AddObstacle(scene, {6, 1, -12}, {1, 2, 6}, "NewWall");
    ASSERT_EQ(scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh(), NavStatus::Ok);
    EXPECT_TRUE(agent.IsOnNavMesh());
    bool wentRound = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine.StepFrames(1);
        Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(p.x > 5.5f && p.x < 6.5f && p.z > -15 && p.z < -9) << "frame " << frame;
        if (std::fabs(p.z + 12) > 3) wentRound = true;
    }
    EXPECT_TRUE(wentRound);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {10, 0, -12}), 0.06f);
}

// Callers ask for their target's position every frame; a target that only shakes in place
// neither replans the way nor sends an agent standing at it off again.
TEST_F(NavAgentTest, ADestinationAskedAgainNearThePlannedOneKeepsThePath) {
    NavMeshAgent& agent = AddAgent({-10, 0, -10}, 0.5f);
    const Vector3 goal{-10, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    engine.AdvanceSeconds(6);
    ASSERT_LT(agent.Velocity().Magnitude(), 1e-3f);
    const Vector3 planned = agent.Destination(), standing = agent.GetTransform().Position();
    for (int frame = 0; frame < 60; ++frame) {
        const float shake = 0.15f * std::sin(frame * 1.3f);
        ASSERT_TRUE(agent.SetDestination(goal + Vector3{shake, 0, -shake}));
        engine.StepFrames(1);
        ASSERT_LT(agent.Velocity().Magnitude(), 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(agent.Destination(), planned);
    EXPECT_EQ(agent.GetTransform().Position(), standing);

    ASSERT_TRUE(agent.SetDestination(goal + Vector3{0, 0, 3}));
    engine.StepFrames(5);
    EXPECT_GT(agent.Velocity().Magnitude(), 0.1f) << "a target that really moves is followed";
}

// Agents sent to one point cannot all stand on it: those that run into the ones already
// stopped there stop too, instead of pushing for ever; when the front one goes, the next
// walks on and takes its place.
TEST_F(NavAgentTest, ACrowdSentToOnePointPilesUpThereAndStops) {
    const Vector3 goal{-10, 0, 10};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        agents.push_back(&AddAgent({-16.0f + (i % 4) * 2.0f, 0, -12.0f - (i / 4) * 2.0f}, 0.3f));
        agents.back()->SetDestination(goal);
    }
    // The last walkers find their place at the pile's edge after some 14 to 16 seconds.
    engine.AdvanceSeconds(20);
    for (int second = 0; second < 3; ++second) {
        engine.AdvanceSeconds(1);
        for (size_t i = 0; i < agents.size(); ++i)
            ASSERT_LT(agents[i]->Velocity().Magnitude(), 0.01f) << "agent " << i << " after " << second << " s";
    }
    auto byDistance = [&](NavMeshAgent* a, NavMeshAgent* b) {
        return Flat(a->GetTransform().Position(), goal) < Flat(b->GetTransform().Position(), goal);
    };
    std::sort(agents.begin(), agents.end(), byDistance);
    EXPECT_LE(Flat(agents[0]->GetTransform().Position(), goal), 0.36f);
    EXPECT_LT(Flat(agents.back()->GetTransform().Position(), goal), 5.0f) << "the pile stays together";

    agents[0]->GetGameObject().SetActive(false);
    engine.AdvanceSeconds(6);
    agents.erase(agents.begin());
    std::sort(agents.begin(), agents.end(), byDistance);
    EXPECT_LE(Flat(agents[0]->GetTransform().Position(), goal), 0.36f);
    for (NavMeshAgent* a : agents) EXPECT_LT(a->Velocity().Magnitude(), 0.01f);
}

}  // namespace
}  // namespace bulwark
