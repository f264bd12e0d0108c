/*
 * Plays whole sequences on the hero that HeroScene provides: a key press that changes the weapon,
 * sword and bow attacks on a spawned enemy, and death followed by rebirth. Attacks and rebirth are
 * not called directly; tests set up a situation, advance engine time and read animator weights,
 * enemy health, object activity and position. Each result therefore depends on input, physics,
 * animation and combat working together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "player/PlayerController.h"
#include "player/PlayerReborner.h"
#include "support/HeroScene.h"
#include "support/TempDir.h"
#include "weapons/LayerChangerToWeaponType.h"
#include "weapons/ShootWeapon.h"
#include "weapons/WeaponChanger.h"

namespace bulwark {
namespace {

class HeroTemplateTest : public ::testing::Test {
protected:
    HeroTemplateTest() { killer = &scene().CreateObject("Killer").AddComponent<CharacterAttacker>(); }

    Scene& scene() { return run.GetScene(); }
    // Needs a child named "Model" with an Animator under the player; the animator is looked up
    // afresh on each call.
    Animator& HeroAnimator() { return *run.Player().Find("Model")->GetComponent<Animator>(); }
    GameObject& Range(const char* name) { return *run.Player().Find(name); }
    // A standing enemy capsule in front of the hero (+z), on the enemy layer.
    DamageReciever& Enemy(const Vector3& at, int health) {
        GameObject& go = scene().CreateObject("Orc");
        go.SetLayer(Layers::NameToLayer("Enemy"));
        go.GetTransform().SetPosition(at);
        go.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
            // With height 2 and its centre 1 above the origin, the capsule spans y 0 to 2, so the
            // given position is where the feet stand. At z = 1.8 its near side is at 1.8 - 0.5 =
            // 1.3.
            c.radius = 0.5f;
            c.height = 2;
            c.center = {0, 1, 0};
        });
        return go.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
    }

    // The directory is passed to the scene's constructor, so it has to be declared first.
    TempDir dir;
    HeroScene run{dir};
    CharacterAttacker* killer = nullptr;
};

TEST_F(HeroTemplateTest, ChangingFromSwordToBowFollowsTheWeaponType) {
    auto* layers = run.Player().GetComponent<LayerChangerToWeaponType>();
    int shootPicked = 0, meleePicked = 0;
    layers->ShootPicked.Add([&] { ++shootPicked; });
    layers->MeleePicked.Add([&] { ++meleePicked; });
    Animator& animator = HeroAnimator();
    EXPECT_TRUE(Range("MeleeRange").ActiveSelf());
    run.Press(static_cast<int>(Key::Alpha4));
    EXPECT_EQ(run.Held(), "Bow");
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("AttackSpeed")), 1.3f);
    for (int l : {1, 3, 4, 5}) EXPECT_FLOAT_EQ(animator.GetLayerWeight(l), 0) << l;
    // Layer 2 is the bow's and has only begun to rise, while the other layers are already at zero.
    // The 0.55 s that follow give the rise time to finish.
    EXPECT_LT(animator.GetLayerWeight(2), 0.5f);
    run.GetEngine().AdvanceSeconds(0.55f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 1);
    // The pose may have settled or may still be the target of a cross-fade, so either the current
    // or the next state is accepted.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle Light") ||
                animator.GetNextAnimatorStateInfo(0).IsName("Idle Light"));
    EXPECT_TRUE(Range("ShootRange").ActiveSelf());
    EXPECT_FALSE(Range("MeleeRange").ActiveSelf());
    EXPECT_EQ(shootPicked, 1);
    EXPECT_EQ(meleePicked, 0);
}

TEST_F(HeroTemplateTest, SwordSwingsKillAnEnemyThatComesClose) {
    DamageReciever& orc = Enemy({0, 0, 1.8f}, 40);
    run.GetEngine().AdvanceSeconds(6);
    // Zero or less passes, so the test does not depend on whether the last blow stops the health
    // at exactly zero.
    EXPECT_LE(orc.Health(), 0);
}

TEST_F(HeroTemplateTest, BowShootsOnlyWhileTheHeroStandsStill) {
    run.Press(static_cast<int>(Key::Alpha4));
    // The large health leaves room for further loss, so a shot fired during the held press would
    // still show in the second comparison.
    DamageReciever& orc = Enemy({0, 0, 8}, 1000);
    run.GetEngine().AdvanceSeconds(3);
    EXPECT_LT(orc.Health(), 1000);
    // A finger on the screen holds every shot back (a press without a drag keeps the hero still).
    Input::Synthetic().PointerDown({500, 500});
    // Arrows loosed before the press may still be in the air. The half second lets them land
    // before the baseline is read, or a late hit would look like a new shot.
    run.GetEngine().AdvanceSeconds(0.5f);
    const int before = orc.Health();
    run.GetEngine().AdvanceSeconds(3);
    EXPECT_EQ(orc.Health(), before);
}

TEST_F(HeroTemplateTest, HeroKilledComesBackAtItsRebornPointAfterTheCountdown) {
    GameObject& point = scene().CreateObject("RebornPoint");
    point.GetTransform().SetPosition({5, 0, -5});
    // The reborner is pointed at the test's own object, so the expected position is known exactly.
    run.Root().Find("Reborner")->GetComponent<PlayerReborner>()->_rebornPoint = &point;
    DamageReciever& hero = *run.Controller().DamageReciever();
    hero.TakeDamage(DamageInfo(killer, 100000, 0));
    EXPECT_FALSE(run.Player().ActiveSelf());
    run.GetEngine().AdvanceSeconds(5.5f);
    ASSERT_TRUE(run.Player().ActiveSelf());
    // The same receiver is read before and after: the hero's object is switched off and on again,
    // not replaced by a new one.
    EXPECT_EQ(hero.Health(), hero.MaxHealth());
    EXPECT_NEAR(run.Player().GetTransform().Position().x, 5, 0.2f);
    EXPECT_NEAR(run.Player().GetTransform().Position().z, -5, 0.2f);
    // Layer 5 carries the death animation; any weight left on it would keep blending the death
    // into the living hero.
    EXPECT_FLOAT_EQ(HeroAnimator().GetLayerWeight(5), 0);
}

}  // namespace
}  // namespace bulwark
