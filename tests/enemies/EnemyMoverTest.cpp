#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyMover.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Ease.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// An enemy at the origin of a baked 40 x 40 floor, and a target it can be sent to.
class EnemyMoverTest : public ::testing::Test {
protected:
    EnemyMoverTest() : scene(engine.LoadEmptyScene("Movers")) {
        test::BakeFlatFloor(scene);
        GameObject& enemy = scene.CreateObject("Enemy");
        agent = &enemy.AddComponent<NavMeshAgent>();
        mover = &enemy.AddComponent<EnemyMover>();
        target = &scene.CreateObject("House").GetTransform();
        for (auto [ev, name] : {std::pair{&mover->MoveStarted, "MoveStarted"}, {&mover->MoveStopped, "MoveStopped"},
                                {&mover->Destinated, "Destinated"}})
            ev->Add([this, name = std::string(name)] { events.push_back(name); });
    }

    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    Vector3 Position() const { return mover->GetTransform().Position(); }

    std::vector<std::string> events;  // outlives the engine, whose teardown still raises
    Engine engine;
    Scene& scene;
    NavMeshAgent* agent = nullptr;
    EnemyMover* mover = nullptr;
    Transform* target = nullptr;
};

TEST_F(EnemyMoverTest, ArrivesAtTheStoppingDistancePlusTheUncertainty) {
    EXPECT_FLOAT_EQ(mover->StoppingDistance(), 4.0f);
    target->SetPosition({15, 0, 0});
    float distanceOnArrival = -1;
    mover->Destinated.Add([&] { distanceOnArrival = Flat(Position(), target->Position()); });
    mover->Init(target);
    engine.AdvanceSeconds(6);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted", "MoveStopped", "Destinated"}));
    EXPECT_LE(distanceOnArrival, 4.0f);
    EXPECT_GT(distanceOnArrival, 4.0f - 5.0f / 60.0f - 0.01f);  // the first frame inside
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 2.5f);
}

// A house 5 wide: its nearest mesh point is 3 from its centre, so stopping 2.5 short of that
// point would leave the enemy out of reach (4) for good; it walks on until it is within reach.
TEST_F(EnemyMoverTest, ArrivesWithinReachOfALargeBuilding) {
    test::AddObstacle(scene, {12, 1, 0}, {5, 2, 5}, "BigHouse");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    target->SetPosition({12, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(8);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted", "MoveStopped", "Destinated"}));
    EXPECT_LE(Flat(Position(), target->Position()), 4.0f);
}

// A deep house whose wall faces the enemy at x = 8.5; the target stands 1.5 inside it, but the
// enemy was sent while it stood shaken 1 unit deeper: the agent stops at the wall, out of
// reach (2.9) of that point. When the target settles back, the enemy is within reach of it and
// arrives without walking.
TEST_F(EnemyMoverTest, ArrivesWhenItsStandingTargetShiftsIntoReach) {
    test::AddObstacle(scene, {11.5f, 1, 0}, {6, 2, 12}, "House");
    scene.Find("NavMesh")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    mover->SetStoppingDistance(0.3f);
    mover->_uncertainty = 2.6f;
    target->SetPosition({11, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(6);
    ASSERT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted"}));
    ASSERT_LT(agent->Velocity().Magnitude(), 1e-3f) << "standing at the wall";
    target->SetPosition({10, 0, 0});
    engine.StepFrames(2);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStopped", "Destinated"}));
}

TEST_F(EnemyMoverTest, ATargetInReachAtInitStartsThenStopsAndArrivesNextFrame) {
    target->SetPosition({3, 0, 0});
    mover->Init(target);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted"}));
    engine.StepFrames(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStopped", "Destinated"}));
    // Faces the target, turning a little each frame.
    engine.AdvanceSeconds(5);
    EXPECT_NEAR(mover->GetTransform().EulerAngles().y, 90.0f, 1.0f);
}

TEST_F(EnemyMoverTest, MoveStartedOncePerWalk) {
    target->SetPosition({3, 0, 0});
    mover->Init(target);
    engine.StepFrames(1);
    TakeEvents();
    target->SetPosition({3.5f, 0, 1});  // still within reach: no walk
    engine.StepFrames(30);
    EXPECT_TRUE(TakeEvents().empty());
    // Out of reach, and moving on every frame of the walk.
    for (int frame = 0; frame < 240; ++frame) {
        target->SetPosition({12.0f + frame * 0.01f, 0, 1});
        engine.StepFrames(1);
    }
    engine.AdvanceSeconds(2);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted", "MoveStopped", "Destinated"}));
}

TEST_F(EnemyMoverTest, StopLeavesTheAgentsDestination) {
    target->SetPosition({15, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(1);
    Vector3 destination = agent->Destination();
    Destroy(target->GetGameObject());  // nothing to follow any more
    mover->Stop();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStarted", "MoveStopped"}));
    EXPECT_EQ(agent->Destination(), destination);
    EXPECT_TRUE(agent->HasPath());
    // The agent finishes its path.
    engine.AdvanceSeconds(5);
    EXPECT_LE(Flat(Position(), destination), 2.5f + 0.01f);
}

TEST_F(EnemyMoverTest, ForgetTargetWalksBackToTheStartWithoutStoppingDistance) {
    target->SetPosition({15, 0, 8});
    mover->Init(target);
    engine.AdvanceSeconds(1.5f);
    ASSERT_GT(Flat(Position(), {0, 0, 0}), 5.0f);
    mover->ForgetTarget();
    EXPECT_EQ(agent->StoppingDistance(), 0.0f);
    engine.AdvanceSeconds(6);
    EXPECT_LT(Flat(Position(), {0, 0, 0}), 0.06f);
    EXPECT_EQ(TakeEvents().back(), "Destinated");
}

TEST_F(EnemyMoverTest, ResetRotationTurnsBackToTheFirstFacingInHalfASecond) {
    mover->GetTransform().SetRotation(Quaternion::Euler(0, 120, 0));
    mover->ResetRotation();
    engine.AdvanceSeconds(0.25f);
    float halfway = Quaternion::Angle(mover->GetTransform().Rotation(), Quaternion::Identity());
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 119.0f);
    engine.AdvanceSeconds(0.3f);
    EXPECT_LT(Quaternion::Angle(mover->GetTransform().Rotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(EnemyMoverTest, APushShovesTheAgentThreeUnitsFastAtFirstAndKeepsItsDestination) {
    target->SetPosition({15, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(0.5f);
    const Vector3 start = Position();
    const Vector3 destination = agent->Destination();
    mover->Push({0, 0, 3});
    float reached = 0;
    for (int frame = 1; frame <= 18; ++frame) {
        engine.StepFrames(1);
        Vector3 p = Position();
        // The shove owns the agent's position while it lasts: the walk does not move it.
        EXPECT_NEAR(p.x, start.x, 1e-3f) << "frame " << frame;
        EXPECT_GE(p.z - start.z, reached - 1e-4f) << "frame " << frame;
        reached = p.z - start.z;
        // A third of the way through OutCirc has covered about 70 % (a linear shove 33 %).
        if (frame == 6) {
            EXPECT_GT(reached, 3 * Evaluate(Ease::OutCirc, 5.0f / 18.0f) - 0.01f);
        }
    }
    EXPECT_NEAR(reached, 3.0f, 1e-3f);
    EXPECT_EQ(agent->Destination(), destination);
    EXPECT_TRUE(agent->HasPath());
}

TEST_F(EnemyMoverTest, ADeadEnemyIsNotPushed) {
    for (bool objectInactive : {true, false}) {
        SCOPED_TRACE(objectInactive ? "object inactive" : "agent disabled");
        mover->GetGameObject().SetActive(true);
        const Vector3 before = Position();
        if (objectInactive) {
            mover->GetGameObject().SetActive(false);
        } else {
            agent->SetEnabled(false);
        }
        mover->Push({0, 0, 3});
        engine.AdvanceSeconds(0.5f);
        EXPECT_EQ(Position(), before);
    }
}

TEST_F(EnemyMoverTest, ModifySpeedOnlyWhileTheAgentIsEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        GameObject& other = scene.CreateObject("Other");
        other.AddComponent<NavMeshAgent>();
        auto& m = other.AddComponent<EnemyMover>();
        int changed = 0;
        m.SpeedModifyChanged.Add([&] { ++changed; });
        if (!enabled) m.Agent()->SetEnabled(false);
        m.ModifySpeed(0.5f);
        EXPECT_EQ(changed, enabled ? 1 : 0);
        EXPECT_FLOAT_EQ(m.SpeedModifier(), enabled ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(m.Agent()->Speed(), enabled ? 2.5f : 5.0f);
        EXPECT_FLOAT_EQ(m.MoveSpeed(), m.Agent()->Speed());
    }
}

TEST_F(EnemyMoverTest, ChangeSpeedWaitsForTheNextModifySpeed) {
    mover->ChangeSpeed(8);
    EXPECT_FLOAT_EQ(agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(mover->BaseMoveSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(mover->DefaultSpeed(), 5.0f);
    mover->ModifySpeed(1);
    EXPECT_FLOAT_EQ(agent->Speed(), 8.0f);
}

TEST_F(EnemyMoverTest, MovementDirectionIsTheAgentsVelocity) {
    target->SetPosition({15, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(1);
    mover->SetMovementDirection({0, 0, -9});
    EXPECT_EQ(mover->MovementDirection(), agent->Velocity());
    EXPECT_GT(mover->CurrentSpeed(), 4.0f);
}

TEST_F(EnemyMoverTest, DeactivationStopsWalkingAndActivationInReachArrivesAtOnce) {
    target->SetPosition({15, 0, 0});
    mover->Init(target);
    engine.AdvanceSeconds(1);
    TakeEvents();
    mover->GetGameObject().SetActive(false);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStopped"}));
    EXPECT_FALSE(agent->Enabled());

    mover->GetTransform().SetPosition({12, 0, 0});
    mover->GetGameObject().SetActive(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MoveStopped", "Destinated"}));
}

}  // namespace
}  // namespace bulwark
