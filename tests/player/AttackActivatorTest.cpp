/*
 * Drives the hero's melee and shooting activators through a physics scene and reads the outcome
 * from the animator's Attack bool. The fixture puts an activator on each range object and a
 * switcher on the hero. Tests spawn enemies, step physics and frames so that ranges and activators
 * can react, then check the bool. They cover the delay before a swing stops, shooting held back by
 * a drag, and the change from one range to the other.
 */
#include <gtest/gtest.h>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/NavAgentMove.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "player/MeleeAttackActivator.h"
#include "player/PlayerAttackActivator.h"
#include "player/ShootAttackActivator.h"
#include "support/HeroRig.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

class AttackActivatorTest : public ::testing::Test {
protected:
    AttackActivatorTest() {
        GameObject& meleeRange = rig.melee->GetGameObject();
        meleeRange.AddComponent<MeleeAttackActivator>([this](MeleeAttackActivator& a) {
            a._targetsHolder = rig.melee;
            a._animationsController = rig.animations;
        });
        rig.shoot->GetGameObject().AddComponent<ShootAttackActivator>([this](ShootAttackActivator& a) {
            a._targetsHolder = rig.shoot;
            a._animationsController = rig.animations;
            a._moveHandler = rig.mover;
        });
        switcher = &rig.hero->AddComponent<PlayerAttackActivator>([this](PlayerAttackActivator& p) {
            p._meleeTargetsHolder = rig.melee;
            p._shootTargetsHolder = rig.shoot;
        });
        killer = &scene.CreateObject("Killer").AddComponent<CharacterAttacker>();
        engine.StepFrames(1);
    }
    bool Attacking() const { return rig.animator->GetBool(Animator::StringToHash("Attack")); }
    // Killed as an enemy is: it dies, then its object goes.
    void Kill(DamageReciever& r) {
        r.TakeDamage(DamageInfo(killer, 1000, 0));
        r.GetGameObject().SetActive(false);
    }

    // Declaration order matters: the scene comes from the engine and the rig is built in that
    // scene, so neither can move above what it uses.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Attack");
    HeroRig rig{scene};
    PlayerAttackActivator* switcher = nullptr;
    CharacterAttacker* killer = nullptr;
};

TEST_F(AttackActivatorTest, MeleeAttackStopsFourTenthsOfASecondAfterTheLastTargetDies) {
    DamageReciever& orc = HeroRig::Enemy(scene, "Orc", {1.5f, 0, 0});
    StepPhysics(engine);
    engine.StepFrames(1);
    EXPECT_TRUE(Attacking());
    Kill(orc);
    // The two checks bracket the 0.4 s delay: at 0.3 s the swing still runs, at 0.3 + 0.15 = 0.45
    // s it has ended.
    engine.AdvanceSeconds(0.3f);
    EXPECT_TRUE(Attacking());
    engine.AdvanceSeconds(0.15f);
    EXPECT_FALSE(Attacking());
}

TEST_F(AttackActivatorTest, MeleeTargetComingBackInTheGraceKeepsTheSwingGoing) {
    DamageReciever& orc = HeroRig::Enemy(scene, "Orc", {1.5f, 0, 0});
    StepPhysics(engine);
    engine.StepFrames(1);
    Kill(orc);
    engine.AdvanceSeconds(0.2f);
    HeroRig::Enemy(scene, "Goblin", {-1.5f, 0, 0});
    // The goblin arrives 0.2 s into the 0.4 s grace. By 1.2 s after the kill a stop left pending
    // would have fired, so a set bool shows that the new target cancelled it.
    engine.AdvanceSeconds(1);
    EXPECT_TRUE(Attacking());
}

TEST_F(AttackActivatorTest, ShootingWaitsForTheHeroToStandStill) {
    switcher->EnableShootTargetsHolder();
    EXPECT_FALSE(rig.melee->GetGameObject().ActiveSelf());
    HeroRig::Enemy(scene, "Orc", {0, 0, -6});
    Input::Synthetic().PointerDown({300, 300});
    engine.StepFrames(1);
    Input::Synthetic().PointerMove({300, 360});
    engine.AdvanceSeconds(0.3f);
    EXPECT_FALSE(Attacking());
    Input::Synthetic().PointerUp();
    engine.StepFrames(2);
    EXPECT_TRUE(Attacking());
    // The second drag starts while the attack is already running, so this half checks that moving
    // interrupts shooting and does not merely delay its start.
    Input::Synthetic().PointerDown({300, 300});
    engine.StepFrames(1);
    Input::Synthetic().PointerMove({360, 300});
    engine.StepFrames(2);
    EXPECT_FALSE(Attacking());
}

TEST_F(AttackActivatorTest, SwitchingRangesDropsTheOldRangesTargets) {
    HeroRig::Enemy(scene, "Orc", {1.5f, 0, 0});
    StepPhysics(engine);
    engine.StepFrames(1);
    EXPECT_TRUE(Attacking());
    switcher->EnableShootTargetsHolder();  // the melee activator goes with its range
    // No frame runs between the switch and this check, so the bool has to be cleared within the
    // call itself.
    EXPECT_FALSE(Attacking());
    // The orc does not move, so the newly enabled range must pick up a body that already stands
    // inside it; that takes physics steps before the frames.
    StepPhysics(engine, 2);
    engine.StepFrames(2);
    EXPECT_TRUE(Attacking());  // the same orc, now in shooting range, and the hero stands
    switcher->EnableMeleeTargetsHolder();
    EXPECT_TRUE(rig.melee->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig.shoot->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace bulwark
