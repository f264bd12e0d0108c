/*
 * Plays a Guardian through a real scene: physics steps let its range sphere find enemies,
 * advancing time lets it walk or turn, and the checks read its position, rotation and defending
 * flag. Place builds the guardian and fills the fixture's pointers, so a test calls it before
 * Enemy, At or a look at the model. Enemies are then dropped in by hand, and the physics steps
 * after them decide when and in which order they are detected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "castle/Guardian.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/EnemyMover.h"
#include "platform/animation/Animator.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/LayerTable.h"
#include "player/PlayerAnimationsController.h"
#include "support/NavTestScene.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

constexpr int kEnemy = 8;

// Distance on the ground plane. Height is left out so that a difference in y between two objects
// does not count as not having arrived.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A guardian on a baked 40 x 40 floor at (0, 0, -5) facing +z, with a range of 8 around it (unless said),
// a model child under the hero's animation controller, and enemies that stand still.
class GuardianTest : public ::testing::Test {
protected:
    // The floor is baked here, before Place adds the EnemyMover that walks on it.
    GuardianTest() {
        engine.System<PhysicsWorld>().SetLayers(LayerTable{});
        test::BakeFlatFloor(scene);
    }

    // Builds the guardian between BeginBuild and EndBuild, with the holder and the animator wired
    // by pointer in the setup lambdas, then runs two frames before a test sees it. The mover's
    // speed of 4 and stopping distance of 1.5 are what the waiting times and distance limits in
    // the tests rest on.
    Guardian& Place(bool melee, bool bow = false, float range = 8) {
        scene.BeginBuild();
        guardianObject = &scene.CreateObject("Guardian");
        guardianObject->GetTransform().SetPosition(start);
        model = &scene.CreateObject("Model", guardianObject);
        auto& animator = model->AddComponent<Animator>([](Animator& a) { a.controller.name = "Player"; });
        GameObject& reach = MakeSphere(scene, "Range", start, range, true);
        // As a child of the guardian the range travels with it, so which enemies are inside
        // depends on where it stands.
        reach.SetParent(guardianObject);
        auto& holder = reach.AddComponent<TargetsHolder>();
        guardianObject->AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 50; });
        guardianObject->AddComponent<EnemyMover>([](EnemyMover& m) {
            m._speed = 4;
            m._stoppingDistance = 1.5f;
        });
        animations = &guardianObject->AddComponent<PlayerAnimationsController>(
            [&](PlayerAnimationsController& c) { c._animator = &animator; });
        guardian = &guardianObject->AddComponent<Guardian>([&](Guardian& g) {
            g._targetsHolder = &holder;
            g._isMelee = melee;
            g._isBow = bow;
        });
        scene.EndBuild(false);
        engine.StepFrames(2);
        return *guardian;
    }
    DamageReciever& Enemy(const std::string& name, const Vector3& at) {
        GameObject& go = MakeCapsule(scene, name, at, 0.5f, 2, false, kEnemy);
        return go.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 30; });
    }
    // Deals exactly the health that is left, so one hit kills: at 30 health the damage is 30. The
    // attacker is null, so a Died listener added to these receivers has to cope with that.
    static void Kill(DamageReciever& r) { r.TakeDamage(DamageInfo(nullptr, r.Health(), 0)); }
    Vector3 At() const { return guardianObject->GetTransform().Position(); }

    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    Scene& scene = engine.LoadEmptyScene("Field");
    const Vector3 start{0, 0, -5};
    GameObject* guardianObject = nullptr;
    GameObject* model = nullptr;
    PlayerAnimationsController* animations = nullptr;
    Guardian* guardian = nullptr;
};

TEST_F(GuardianTest, AMeleeGuardianFightsTheFirstDetectedThenTheNextThenGoesBackToItsPost) {
    // Standing near A at x = 6, the guardian is up to 12 from B at x = -6, which the usual range
    // of 8 would lose.
    Place(true, false, 15);  // both enemies stay in range wherever it stands
    DamageReciever& a = Enemy("A", {6, 0, -5});
    // A and B are both 6 away from the post, so distance cannot decide. Stepping before B exists
    // makes A the first one detected.
    StepPhysics(engine, 2);
    DamageReciever& b = Enemy("B", {-6, 0, -5});
    StepPhysics(engine, 2);
    engine.AdvanceSeconds(3.0f);
    // The limit is the stopping distance of 1.5 plus 1 of slack. The way is about 4.5 long, and at
    // speed 4 the three seconds are enough for 12.
    EXPECT_LT(Flat(At(), a.GetTransform().Position()), 2.5f) << "walked to A, detected first";
    Kill(a);
    engine.AdvanceSeconds(4.0f);
    EXPECT_LT(Flat(At(), b.GetTransform().Position()), 2.5f) << "then to B";
    Kill(b);
    engine.AdvanceSeconds(5.0f);
    EXPECT_LT(Flat(At(), start), 0.3f) << "back at its post";
    EXPECT_FALSE(guardian->IsDefending());
}

TEST_F(GuardianTest, ABowGuardianNeverWalksAndTurnsBackInHalfASecond) {
    Place(false, true);
    // Taken before an enemy shows up, as this is the rotation the guardian must return to.
    const Quaternion facing = guardianObject->GetTransform().Rotation();
    DamageReciever& a = Enemy("A", {5, 0, -2});
    StepPhysics(engine, 2);
    engine.AdvanceSeconds(2.0f);
    EXPECT_LT(Flat(At(), start), 0.05f);
    EXPECT_TRUE(guardian->IsDefending());
    // Setting the angle by hand gives the turn back a known size of 70 degrees.
    guardianObject->GetTransform().SetRotation(Quaternion::Euler({0, 70, 0}));  // as if aiming at A
    a.GetTransform().SetPosition({30, 0, 30});
    StepPhysics(engine, 2);
    EXPECT_FALSE(guardian->IsDefending());
    // Half a second for the turn and 0.05 of slack.
    engine.AdvanceSeconds(0.55f);
    EXPECT_LT(Quaternion::Angle(guardianObject->GetTransform().Rotation(), facing), 1.0f);
    EXPECT_LT(Flat(At(), start), 0.05f);
}

TEST_F(GuardianTest, ARebornGuardianStandsAtFullHealthWithItsModelAndNoDeathPose) {
    Place(true);
    DamageReciever& health = *guardianObject->GetComponent<DamageReciever>();
    // Read before the kill, so the check after Reborn shows that the model came back to the place
    // it had in life.
    const Vector3 fellAt = model->GetTransform().Position();
    Kill(health);
    EXPECT_FALSE(guardianObject->ActiveSelf());
    // The model has been cut loose from the guardian, whose own object is switched off by the
    // death.
    EXPECT_EQ(model->Parent(), nullptr);
    EXPECT_TRUE(model->ActiveSelf()) << "the body stays where it fell";
    engine.AdvanceSeconds(1.0f);
    // The weight of layer 5 has risen a second after the death, which gives the check for 0 after
    // Reborn its meaning.
    EXPECT_GT(model->GetComponent<Animator>()->GetLayerWeight(5), 0.5f);

    guardian->Reborn();
    EXPECT_TRUE(guardianObject->ActiveSelf());
    EXPECT_EQ(health.Health(), health.MaxHealth());
    EXPECT_EQ(model->Parent(), guardianObject);
    EXPECT_EQ(model->GetTransform().Position(), fellAt);
    EXPECT_FLOAT_EQ(model->GetComponent<Animator>()->GetLayerWeight(5), 0);
}

TEST_F(GuardianTest, ADeadGuardianIgnoresEnemies) {
    Place(true);
    Kill(*guardianObject->GetComponent<DamageReciever>());
    // At 3 from the post the enemy is well inside the range of 8, so the death alone explains why
    // it is ignored.
    Enemy("A", {3, 0, -5});
    StepPhysics(engine, 2);
    EXPECT_FALSE(guardian->IsDefending());
}

}  // namespace
}  // namespace bulwark
