/*
 * Exercises the controller that turns movement, attacks, shop poses and death into animator
 * parameters and layer weights. Layer 0 holds the base poses, 1 to 3 the melee, bow and crossbow
 * attacks, 4 the shop and 5 the death. Tests call the controller, advance time in fractions of the
 * half-second fade and read the weights back. Much of the checking is about interruption: a later
 * call has to stop a fade in progress, so that it cannot raise its layer again afterwards.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/PlayerAnimationsController.h"

namespace bulwark {
namespace {

class PlayerAnimationsControllerTest : public ::testing::Test {
protected:
    PlayerAnimationsControllerTest() {
        GameObject& model = scene.CreateObject("Model", &hero);
        // The controller is chosen by name, so the state names and layer numbers used below must
        // match the "Player" animator data.
        animator = &model.AddComponent<Animator>([](Animator& a) { a.controller.name = "Player"; });
        // The controller sits on the hero, above the model, and wakes first.
        hero.SetActive(false);
        controller = &hero.AddComponent<PlayerAnimationsController>(
            [this](PlayerAnimationsController& c) { c._animator = animator; });
        hero.SetActive(true);
    }
    float W(int layer) const { return animator->GetLayerWeight(layer); }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Hero");
    GameObject& hero = scene.CreateObject("Hero");
    Animator* animator = nullptr;
    PlayerAnimationsController* controller = nullptr;
};

TEST_F(PlayerAnimationsControllerTest, ParametersAreTakenByPosition) {
    // The controller addresses parameters by index while the checks read them by name. Reordering
    // the animator's parameters would make the two disagree and fail here.
    controller->Move();
    controller->SetMoveSpeed(0.7f);
    controller->SetAttackSpeed(1.5f);
    controller->Attack();
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Move")));
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("AttackSpeed")), 1.5f);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Attack")));
    controller->StopAttack();
    controller->StopMove();
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Attack")));
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Move")));
}

TEST_F(PlayerAnimationsControllerTest, SecondAttackLayerChangeStopsTheFirstRise) {
    int firstDone = 0, secondDone = 0;
    controller->EnableMeleeAttackLayer([&] { ++firstDone; });
    engine.AdvanceSeconds(0.2f);
    // The fade is caught partway: 0.2 s of a half-second rise at constant speed would give 0.4,
    // between the two bounds.
    EXPECT_GT(W(1), 0.2f);
    EXPECT_LT(W(1), 1.0f);
    controller->EnableShootAttackLayer(PlayerAnimationsController::BOW_ATTACK_LAYER, [&] { ++secondDone; });
    // The old layer falls to zero inside the call, before any frame runs.
    EXPECT_FLOAT_EQ(W(1), 0);
    engine.AdvanceSeconds(0.25f);
    EXPECT_FLOAT_EQ(W(1), 0);  // its rise was stopped, not resumed
    EXPECT_GT(W(2), 0.5f);
    engine.AdvanceSeconds(0.25f);
    EXPECT_FLOAT_EQ(W(2), 1);
    // The callback belongs to a finished rise. The melee rise was cut off, so its callback does
    // not run, while the bow's runs once.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(controller->CurrentLayer(), 2);
}

TEST_F(PlayerAnimationsControllerTest, WeaponChangeDropsEveryOtherLayerAtOnce) {
    // Shop and death are raised first because a weapon change has to clear these layers too, not
    // just the other attack layers.
    controller->EnableShopLayer(false);
    controller->Die();
    engine.AdvanceSeconds(0.1f);
    controller->EnableShootAttackLayer(PlayerAnimationsController::CROSSBOW_ATTACK_LAYER);
    for (int l : {1, 2, 4, 5}) EXPECT_FLOAT_EQ(W(l), 0) << l;
    engine.AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(W(3), 1);
    // The death fade was still running at the change; a zero after another 0.6 s shows that it was
    // stopped as well as reset.
    EXPECT_FLOAT_EQ(W(5), 0);
}

TEST_F(PlayerAnimationsControllerTest, DieThenDisableDieLayerAtOnceLeavesItAtZero) {
    controller->Die();
    engine.AdvanceSeconds(0.2f);
    EXPECT_GT(W(5), 0);
    controller->DisableDieLayer(false);
    EXPECT_FLOAT_EQ(W(5), 0);
    // A full second is longer than the death fade, so a rise that survived the reset would show up
    // here.
    engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(W(5), 0);
}

TEST_F(PlayerAnimationsControllerTest, DieFadesInAndPlaysTheDeath) {
    controller->Die();
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(W(5), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(5).IsName("Die") || animator->GetNextAnimatorStateInfo(5).IsName("Die"));
    controller->DisableDieLayer(true);
    engine.AdvanceSeconds(0.25f);
    // Fading out also takes half a second: some weight remains after 0.25 s and none after 0.5 s.
    // Passing false instead drops it at once.
    EXPECT_GT(W(5), 0);
    engine.AdvanceSeconds(0.25f);
    EXPECT_FLOAT_EQ(W(5), 0);
}

TEST_F(PlayerAnimationsControllerTest, ShopLayerSmoothAndAtOnce) {
    controller->EnableShopLayer(true);
    engine.AdvanceSeconds(0.25f);
    EXPECT_GT(W(4), 0.5f);
    EXPECT_LT(W(4), 1);
    // Called halfway through the smooth rise, so it must both zero the weight and end the fade;
    // the check half a second later covers the second part.
    controller->DisableShopLayer(false);
    EXPECT_FLOAT_EQ(W(4), 0);
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(W(4), 0);
    controller->EnableShopLayer(false);
    controller->PlaySwordShop();
    engine.StepFrames(1);
    // One frame is enough to start the cross-fade but not to finish it, so the shop pose is found
    // as the next state.
    EXPECT_TRUE(animator->IsInTransition(4));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(4).IsName("Sword Shop"));
}

TEST_F(PlayerAnimationsControllerTest, BasePosesCrossFadeAndIdleJumps) {
    controller->EnableMeleeHeavyMovement();
    // The cross-fade starts within the call, with no frame in between.
    EXPECT_TRUE(animator->IsInTransition(0));
    engine.AdvanceSeconds(0.2f);  // 0.05 of a 2 s idle
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle Heavy"));
    controller->EnableRangeHeavyMovement();
    engine.AdvanceSeconds(0.2f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle Cross Bow"));
    controller->Idle();
    // Unlike the other poses, Idle switches without a blend: the state is current at once and no
    // transition is open.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle Light"));
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(PlayerAnimationsControllerTest, ReactivationRestoresTheChosenAttackLayer) {
    controller->EnableMeleeAttackLayer();
    engine.AdvanceSeconds(0.6f);
    hero.SetActive(false);
    // The model is a child of the hero, so the animator goes inactive with it. The chosen layer
    // has to be back at full weight on activation, with no new fade, or the hero would return
    // without its attack pose.
    hero.SetActive(true);
    EXPECT_FLOAT_EQ(W(1), 1);
}

}  // namespace
}  // namespace bulwark
