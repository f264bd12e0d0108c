/*
 * Follows the hero through death, countdown and rebirth. Lethal damage switches the hero off but
 * leaves its model in the scene to play the death; a timer then runs, and the reborner brings the
 * hero back at the reborn point with its model attached and its health restored. The fixture
 * counts Reborned events, so the tests can also tell a single rebirth from a repeated one.
 */
#include <gtest/gtest.h>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "foundation/IntValue.h"
#include "foundation/Timer.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"
#include "player/PlayerReborner.h"
#include "support/HeroRig.h"

namespace bulwark {
namespace {

class PlayerControllerTest : public ::testing::Test {
protected:
    PlayerControllerTest() {
        rebornTime._value = 3;
        rebornPoint.GetTransform().SetPosition({-6, 0, 4});
        rebornPoint.GetTransform().SetEulerAngles({0, 90, 0});
        GameObject& rebornerObject = scene.CreateObject("Reborner");
        // The object stays inactive while its components are added, so the timer and the reborner
        // become active together once both are wired. The timer is created first because the
        // reborner's setup reads its pointer.
        rebornerObject.SetActive(false);
        timer = &rebornerObject.AddComponent<Timer>([this](Timer& t) { t._timerValue = &rebornTime; });
        rebornerObject.AddComponent<PlayerReborner>([this](PlayerReborner& r) {
            r._timer = timer;
            r._rebornPoint = &rebornPoint;
            r._player = rig.controller;
        });
        rebornerObject.SetActive(true);
        enemy = &scene.CreateObject("Troll").AddComponent<CharacterAttacker>([](CharacterAttacker& a) { a._damage = 500; });
        rig.controller->Reborned.Add([this] { ++reborned; });
        engine.StepFrames(1);
    }

    // 500 is well above the full health of 100, so one blow kills whatever damage came before.
    void Kill() { rig.health->TakeDamage(DamageInfo(enemy, 500, 0)); }

    // The timer keeps a pointer to this value. Declared before the engine, it is destroyed after
    // it.
    IntValue rebornTime;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Rebirth");
    HeroRig rig{scene, {2, 0, 2}};
    GameObject& rebornPoint = scene.CreateObject("RebornPoint");
    Timer* timer = nullptr;
    CharacterAttacker* enemy = nullptr;
    int reborned = 0;
};

TEST_F(PlayerControllerTest, DeadHeroLeavesItsModelPlayingTheDeathWhereItFell) {
    Kill();
    EXPECT_FALSE(rig.hero->ActiveSelf());
    EXPECT_TRUE(rig.model->ActiveInHierarchy());
    // The model has to leave the hero's hierarchy, since a child of an inactive object would be
    // inactive too and could not play the death.
    EXPECT_EQ(rig.model->GetTransform().Parent(), nullptr);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(5), 1);
    const Vector3 at = rig.model->GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.z, 2, 1e-4f);
    EXPECT_EQ(reborned, 0);
}

TEST_F(PlayerControllerTest, CountdownBringsTheHeroBackAtTheRebornPointWithFullHealth) {
    rig.health->TakeDamage(DamageInfo(enemy, 30, 0));
    Kill();
    // The checks lie on both sides of the 3 s countdown: at 2.5 s the hero is still gone, at 2.5 +
    // 1 = 3.5 s it is back.
    engine.AdvanceSeconds(2.5f);
    EXPECT_FALSE(rig.hero->ActiveSelf());
    engine.AdvanceSeconds(1.0f);
    ASSERT_TRUE(rig.hero->ActiveSelf());
    EXPECT_EQ(reborned, 1);
    EXPECT_EQ(rig.health->Health(), 100);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(5), 0);
    const Vector3 at = rig.hero->GetTransform().Position();
    EXPECT_NEAR(at.x, -6, 0.15f);
    EXPECT_NEAR(at.z, 4, 0.15f);
    EXPECT_NEAR(rig.hero->GetTransform().EulerAngles().y, 90, 0.1f);
    // The model is back under the hero, where it sat before the fall.
    EXPECT_EQ(rig.model->GetTransform().Parent(), &rig.hero->GetTransform());
    EXPECT_NEAR(Vector3::Distance(rig.model->GetTransform().Position(), rig.hero->GetTransform().Position()), 0, 1e-4f);
}

TEST_F(PlayerControllerTest, EachDeathStartsOneCountdownAndEachRebirthEndsIt) {
    for (int death = 1; death <= 2; ++death) {
        Kill();
        engine.AdvanceSeconds(3.5f);
        ASSERT_TRUE(rig.hero->ActiveSelf()) << death;
        // An exact count matters on the second pass: a listener left over from the first death
        // would answer the second countdown as well and push the count past 2.
        EXPECT_EQ(reborned, death);
    }
    // The reborner's listener went with the last rebirth: ending the timer now revives nothing.
    timer->Stop();
    EXPECT_EQ(reborned, 2);
}

}  // namespace
}  // namespace bulwark
