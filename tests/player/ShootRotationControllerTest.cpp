/*
 * Places enemies around the hero and checks which one the aim picks and how the hero turns towards
 * it. Physics steps let the enemies be noticed, in an order each test controls by when it creates
 * or moves them. The first one noticed stays the target until a finger goes up or it dies, even if
 * another comes closer. While the hero is steered, its facing belongs to the mover.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "player/ShootRotationController.h"
#include "support/HeroRig.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

class ShootRotationControllerTest : public ::testing::Test {
protected:
    ShootRotationControllerTest() {
        rig.shoot->GetGameObject().SetActive(true);
        rig.melee->GetGameObject().SetActive(false);
        killer = &scene.CreateObject("Killer").AddComponent<CharacterAttacker>();
        engine.StepFrames(1);
    }
    // The arguments are x then z, so 0 degrees is +z and 90 is +x: a forward of (1, 0, 0) gives
    // 1.5708 * 57.29578 = 90.
    float Yaw() const {
        const Vector3 f = rig.hero->GetTransform().Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    void Settle() { engine.AdvanceSeconds(1); }
    // Killed as an enemy is: it dies, then its object goes.
    void Kill(DamageReciever& r) {
        r.TakeDamage(DamageInfo(killer, 1000, 0));
        r.GetGameObject().SetActive(false);
    }
    static void Move(DamageReciever& r, const Vector3& to) { r.GetTransform().SetPosition(to); }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Aim");
    HeroRig rig{scene};
    CharacterAttacker* killer = nullptr;
};

TEST_F(ShootRotationControllerTest, TurnsToTheFirstAndReaimsAtTheNearestOnFingerUp) {
    // Both enemies begin 30 units away, out of reach. Far is brought in first and becomes the
    // target; Near arrives later, closer at 5 units against 8, yet does not take over until the
    // tap ends.
    DamageReciever& far = HeroRig::Enemy(scene, "Far", {30, 0, 0});
    DamageReciever& near = HeroRig::Enemy(scene, "Near", {0, 0, 30});
    StepPhysics(engine);
    Move(far, {8, 0, 0});
    StepPhysics(engine, 2);
    Move(near, {0, 0, 5});
    Settle();
    EXPECT_EQ(rig.aim->CurrentTarget(), &far);
    EXPECT_NEAR(Yaw(), 90, 0.5f);
    Input::Synthetic().Tap({200, 200});
    engine.StepFrames(1);
    EXPECT_EQ(rig.aim->CurrentTarget(), &near);
    Settle();
    EXPECT_NEAR(Yaw(), 0, 0.5f);
}

TEST_F(ShootRotationControllerTest, TurnsASixthOfTheRemainingAngleEachFrameAtSpeedTen) {
    HeroRig::Enemy(scene, "Orc", {6, 0, 0});
    StepPhysics(engine);
    for (int frame = 0; frame < 3; ++frame) {
        // Speed 10 times a frame of 1/60 s is 1/6, so a remaining 90 degrees becomes 75, then
        // 62.5. Comparing with the previous frame avoids depending on any turning done during the
        // physics step.
        const float before = 90 - Yaw();
        engine.StepFrames(1);
        EXPECT_NEAR(90 - Yaw(), before * 5 / 6, 0.05f) << frame;
    }
}

TEST_F(ShootRotationControllerTest, DeathOfTheCurrentTargetAimsAtTheOther) {
    DamageReciever& first = HeroRig::Enemy(scene, "First", {6, 0, 0});
    StepPhysics(engine);
    // Created after the first enemy has been noticed, so the order of the two is certain.
    DamageReciever& second = HeroRig::Enemy(scene, "Second", {-7, 0, 0});
    Settle();
    ASSERT_EQ(rig.aim->CurrentTarget(), &first);
    Kill(first);
    // No frame is stepped after the kill: the new target is chosen during the call itself.
    EXPECT_EQ(rig.aim->CurrentTarget(), &second);
    Settle();
    EXPECT_NEAR(Yaw(), -90, 0.5f);
    Kill(second);
    EXPECT_EQ(rig.aim->CurrentTarget(), nullptr);
    rig.aim->ForgetCurrentTarget();  // nothing listed, nothing current: does nothing
    EXPECT_EQ(rig.aim->CurrentTarget(), nullptr);
}

TEST_F(ShootRotationControllerTest, SteeringHeroIsLeftToItsMover) {
    HeroRig::Enemy(scene, "Orc", {6, 0, 0});
    Input::Synthetic().PointerDown({300, 300});
    engine.StepFrames(1);
    // The enemy stands along +x, so an aim still in control would pull the yaw towards 90.
    Input::Synthetic().PointerMove({300, 400});  // walk along +z
    engine.AdvanceSeconds(0.5f);
    EXPECT_NEAR(Yaw(), 0, 2);
}

}  // namespace
}  // namespace bulwark
