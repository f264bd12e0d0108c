/*
 * Drives NavAgentMove over a baked floor and compares where the hero ends up, or how far it has
 * turned, with values worked out by hand. A direction, speed or push set on the component takes
 * effect as the engine steps, so each test sets its input first, steps, and then reads the
 * transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/NavAgentMove.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/NavTestScene.h"

namespace bulwark {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The hero at the origin of a baked 40 x 40 floor, with a wall whose face is at x = 4.
class NavAgentMoveTest : public ::testing::Test {
protected:
    NavAgentMoveTest() : scene(engine.LoadEmptyScene("Hero")) {
        // The ground's top lies at y = 0 (centre -0.5, height 1). The wall covers x from 4 to 6
        // and z from -5 to 5. Both must be in place before the bake to shape the mesh.
        test::AddGround(scene, {0, -0.5f, 0}, {40, 1, 40});
        test::AddObstacle(scene, {5, 1, 0}, {2, 2, 10});
        test::AddSurfaceAndBake(scene);
    }

    NavAgentMove& AddHero(float angularSpeed = 360) {
        GameObject& hero = scene.CreateObject("Hero");
        hero.AddComponent<NavMeshAgent>();
        return hero.AddComponent<NavAgentMove>([&](NavAgentMove& m) { m._angularSpeed = angularSpeed; });
    }

    // The constructor initialises scene from engine, so engine has to be declared first.
    Engine engine;
    Scene& scene;
};

TEST_F(NavAgentMoveTest, FollowsTheDirectionTimesSpeedTimesModifier) {
    struct Case {
        Vector3 direction;
        float modifier;
    };
    const Case cases[] = {{{1, 0, 0}, 1}, {{0, 0, 0.5f}, 1}, {{-1, 0, 0}, 0.7f}, {{0, 0, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.z << " x" << c.modifier);
        NavAgentMove& hero = AddHero();
        hero.ModifySpeed(c.modifier);
        hero.SetMovementDirection(c.direction);
        // CurrentSpeed is the length of the direction alone: 0.5 for the second case, and 1 for
        // the third in spite of its 0.7 modifier.
        EXPECT_FLOAT_EQ(hero.CurrentSpeed(), c.direction.Magnitude());
        const Vector3 start = hero.GetTransform().Position();
        engine.StepFrames(30);
        Vector3 moved = hero.GetTransform().Position() - start;
        // With the default speed of 5, 30 frames make half a second: the first case moves 2.5, the
        // third 5 x 0.7 x 0.5 = 1.75 towards -x. Neither reaches the wall or the floor's edge.
        Vector3 expected = c.direction * (5.0f * c.modifier * 30 * kDt);
        EXPECT_NEAR(moved.x, expected.x, 1e-3f);
        EXPECT_NEAR(moved.z, expected.z, 1e-3f);
        hero.GetGameObject().SetActive(false);
    }
}

// Unhindered, two seconds at speed 5 would give x = 10 and z = 2. The wall reaches to z = 5, so
// the hero cannot get round it in that time.
TEST_F(NavAgentMoveTest, StaysOnTheNavmeshAtAWall) {
    NavAgentMove& hero = AddHero();
    hero.SetMovementDirection({1, 0, 0.2f});
    engine.AdvanceSeconds(2);
    Vector3 p = hero.GetTransform().Position();
    // The wall's face is at x = 4; the mesh ends an agent radius before it.
    EXPECT_LE(p.x, 3.5f + 0.01f);
    EXPECT_GT(p.x, 3.4f);
    EXPECT_GT(p.z, 1.0f);  // slid along the wall
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(NavAgentMoveTest, TurnsByTheFixedStepFactor) {
    struct Case {
        float angularSpeed;
        bool updateRotation;
        float yawAfterOneFrame;  // turning from 0 to 90 degrees
    };
    // The factor is angular speed x 0.02 s, whatever the frame's length.
    const Case cases[] = {{10, true, 18}, {25, true, 45}, {360, true, 90}, {360, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angularSpeed);
        NavAgentMove& hero = AddHero(c.angularSpeed);
        hero.SetUpdateRotation(c.updateRotation);
        hero.SetMovementDirection({1, 0, 0});
        engine.StepFrames(1);
        float yaw = hero.GetTransform().EulerAngles().y;
        // An angle just below zero reads as nearly 360; 359.99 becomes -0.01 and passes the check
        // against 0.
        if (yaw > 180) yaw -= 360;
        EXPECT_NEAR(yaw, c.yawAfterOneFrame, 0.05f);
        hero.GetGameObject().SetActive(false);
    }
}

TEST_F(NavAgentMoveTest, ChangeSpeedAndModifySpeedScaleTheNextFrames) {
    NavAgentMove& hero = AddHero();
    int changed = 0;
    hero.SpeedModifyChanged.Add([&] { ++changed; });
    hero.ChangeSpeed(8);
    hero.ModifySpeed(0.5f);
    EXPECT_EQ(changed, 1);
    // 8 x 0.5 = 4, so 60 frames carry the hero 4 units. ChangeSpeed replaces the base speed and
    // leaves the default at 5.
    EXPECT_FLOAT_EQ(hero.MoveSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(hero.BaseMoveSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(hero.DefaultSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(hero.SpeedModifier(), 0.5f);
    hero.SetMovementDirection({0, 0, -1});
    engine.StepFrames(60);
    EXPECT_NEAR(hero.GetTransform().Position().z, -4.0f, 1e-3f);
}

TEST_F(NavAgentMoveTest, APushShovesTheHeroAlongTheMesh) {
    NavAgentMove& hero = AddHero();
    hero.Push({0, 0, 3});
    engine.AdvanceSeconds(0.5f);
    EXPECT_NEAR(hero.GetTransform().Position().z, 3.0f, 1e-3f);
    // Into the wall: the shove stops at the mesh's edge.
    hero.Push({6, 0, 0});
    engine.AdvanceSeconds(0.5f);
    EXPECT_LE(hero.GetTransform().Position().x, 3.5f + 0.01f);
}

}  // namespace
}  // namespace bulwark
