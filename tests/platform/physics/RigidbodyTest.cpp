/*
 * Checks how bodies move over fixed steps of 0.02 seconds and how they stop on what they hit. Each
 * test builds a small scene, gives a body a velocity or force, runs a set number of steps and
 * compares the final state with a value worked out by hand. Where contacts matter, a ContactLog on
 * the object records them as lines of text, so the tests can check how often and in what order
 * they came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

using Lines = std::vector<std::string>;

Rigidbody& AddBody(GameObject& go, bool gravity = true) {
    // The callback captures gravity by reference, so it has to run before AddBody returns.
    return go.AddComponent<Rigidbody>([&](Rigidbody& b) { b.useGravity = gravity; });
}

TEST(Rigidbody, FallsUnderGravityAtTheFixedStep) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Fall");
    GameObject& stone = MakeSphere(scene, "Stone", {0, 100, 0}, 0.2f, false);
    Rigidbody& body = AddBody(stone);
    StepPhysics(engine, 50);
    // Fifty steps make one second, so the speed is 9.81. The fall is 9.81 * 0.0004 * 1275 = 5.003,
    // while the smooth formula gives 4.905, so the tolerance notices a change in the order of
    // integration.
    const float dt = 0.02f, g = 9.81f;
    EXPECT_NEAR(body.Velocity().y, -g * 50 * dt, 1e-3f);
    // Velocity first, then position, each step: y drops by g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(stone.GetTransform().Position().y, 100 - g * dt * dt * (50 * 51 / 2), 1e-3f);
}

TEST(Rigidbody, ForcesAndImpulsesFollowTheMass) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Push");
    GameObject& crate = MakeBox(scene, "Crate", {0, 0, 0}, {1, 1, 1}, false);
    Rigidbody& body = crate.AddComponent<Rigidbody>([](Rigidbody& b) {
        b.useGravity = false;
        b.mass = 2;
    });
    // An impulse is divided by the mass and acts at once, without a step: 4 / 2 = 2.
    // VelocityChange skips the mass, so 1 stays 1.
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-6f);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-6f);
    // The default mode only takes effect in the next step: 100 / 2 * 0.02 = 1.
    body.AddForce({0, 100, 0});  // 50 m/s² over one step
    StepPhysics(engine);
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-5f);
    StepPhysics(engine);
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-5f);  // a force lasts one step
}

TEST(Rigidbody, KinematicBodyStaysPut) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Still");
    GameObject& post = MakeBox(scene, "Post", {0, 3, 0}, {1, 1, 1}, false);
    Rigidbody& body = post.AddComponent<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; });
    // At speed 5 ten steps would carry a normal body 1 unit, and gravity was not switched off
    // either. The position is compared exactly because neither may touch it.
    body.SetVelocity({5, 0, 0});
    StepPhysics(engine, 10);
    EXPECT_EQ(post.GetTransform().Position(), (Vector3{0, 3, 0}));
}

struct ThrowCase {
    std::string name;
    float wallThickness;
    float speed;
    float radius;
};

// A thrown projectile stops where it first touches the wall, however thin the wall or fast the
// throw, and both sides hear one collision.
TEST(Rigidbody, ThrownProjectileStopsOnWhatItHits) {
    // The last two throws can jump the wall between steps. At speed 80 the stone moves 1.6 per
    // step, while wall and stone together are only 0.22 thick, so checking overlap at the end of
    // each step could miss it.
    const std::vector<ThrowCase> cases = {
        {"arrow at a thick wall", 1.0f, 20, 0.15f},
        {"arrow at a thin wall", 0.02f, 20, 0.15f},
        {"fast stone at a thin wall", 0.02f, 80, 0.1f},
    };
    for (const ThrowCase& c : cases) {
        // A fresh engine for each case keeps walls, bodies and contact logs from carrying over.
        Engine engine;
        Scene& scene = engine.LoadEmptyScene("Throw");
        GameObject& wall = MakeBox(scene, "Wall", {6, 2, 0}, {c.wallThickness, 6, 6}, false);
        GameObject& arrow = MakeSphere(scene, "Arrow", {0, 2, 0}, c.radius, false);
        Rigidbody& body = AddBody(arrow);
        body.SetVelocity({c.speed, 0, 0});
        auto& arrowLog = arrow.AddComponent<ContactLog>();
        auto& wallLog = wall.AddComponent<ContactLog>();
        StepPhysics(engine, 60);
        // For the thick wall the face is at 5.5, so the arrow's centre stops at 5.35. Only x is
        // checked, because gravity also pulls the arrow down on its way.
        const float face = 6 - c.wallThickness / 2;
        EXPECT_NEAR(arrow.GetTransform().Position().x, face - c.radius, 1e-3f) << c.name;
        EXPECT_TRUE(body.IsResting()) << c.name;
        EXPECT_EQ(body.Velocity(), Vector3::Zero()) << c.name;
        // The arrow lies against the wall for most of the 60 steps, so a single line shows that a
        // lasting contact is not reported again.
        EXPECT_EQ(arrowLog.Take(), Lines{"hit Wall"}) << c.name;
        EXPECT_EQ(wallLog.Take(), Lines{"hit Arrow"}) << c.name;
    }
}

TEST(Rigidbody, PassesThroughTriggersAndIgnoresLayersItDoesNotMeet) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Through");
    LayerTable layers;
    layers.SetMeet(0, 5, false);
    // Set after the scene is loaded, so that the content folder's table does not replace it.
    engine.System<PhysicsWorld>().SetLayers(layers);
    MakeBox(scene, "Mist", {3, 0, 0}, {1, 4, 4}, true);
    MakeBox(scene, "Ghost wall", {5, 0, 0}, {1, 4, 4}, false, 5);
    GameObject& wall = MakeBox(scene, "Wall", {8, 0, 0}, {1, 4, 4}, false);
    GameObject& ball = MakeSphere(scene, "Ball", {0, 0, 0}, 0.25f, false);
    AddBody(ball, false).SetVelocity({10, 0, 0});
    auto& log = ball.AddComponent<ContactLog>();
    StepPhysics(engine, 100);
    // The wall's near face is at 7.5 and the ball's radius is 0.25. Getting this far means it
    // passed both Mist and the ghost wall.
    EXPECT_NEAR(ball.GetTransform().Position().x, 7.25f, 1e-3f);
    const Lines lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "enter Mist");
    EXPECT_EQ(lines.back(), "hit Wall");
    (void)wall;
}

TEST(Rigidbody, FallsAgainWhenWhatItRestsOnGoesAway) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Shelf");
    GameObject& shelf = MakeBox(scene, "Shelf", {0, 0, 0}, {4, 0.2f, 4}, false);
    MakeBox(scene, "Floor", {0, -5, 0}, {10, 1, 10}, false);
    GameObject& pot = MakeBox(scene, "Pot", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, false);
    Rigidbody& body = AddBody(pot);
    StepPhysics(engine, 60);
    // The shelf's top is at 0.1 and the pot is 0.25 from centre to base. It lands after about 29
    // of the 60 steps.
    EXPECT_NEAR(pot.GetTransform().Position().y, 0.1f + 0.25f, 1e-3f);
    EXPECT_TRUE(body.IsResting());
    // Nothing is called on the resting body itself; losing its support has to be enough to set it
    // falling again.
    shelf.SetActive(false);
    StepPhysics(engine, 100);
    EXPECT_NEAR(pot.GetTransform().Position().y, -4.5f + 0.25f, 1e-3f);
}

}  // namespace
}  // namespace bulwark
