/*
 * Tests a single spider web, and a set of them, on hand-built walkers in a flat physics scene. A
 * test moves a walker straight into or out of a web and steps physics, which lets the web notice;
 * it then reads the walker's speed factor, its lost health and the web's wobble. Bites depend on
 * time, so the waits are chosen to end clearly before or after a bite is due. A web built here
 * catches nobody until it is activated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bosses/SpiderWeb.h"
#include "bosses/SpiderWebs.h"
#include "bosses/WebAnimationsController.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyMover.h"
#include "enemies/NavAgentMove.h"
#include "enemies/SpeedModifier.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "support/NavTestScene.h"
#include "support/PhysicsScene.h"

namespace bulwark {
namespace {

// The time given to each web for its model to grow or shrink. Tests that wait for it add 0.05 s,
// so that they don't end right on the edge.
constexpr float kModelGrow = 0.1f;

// Webs built as the spider's template builds them (a trigger volume on the Web layer, a model,
// an outline and a wobbling animator), and walkers with a mover and a health holder.
class SpiderWebTest : public ::testing::Test {
protected:
    SpiderWebTest() { test::BakeFlatFloor(scene); }

    // Builds a web that is still down. The size of a model or outline set here is the one that it
    // has once fully grown, so later checks expect 4 and 4.5. The trigger has a radius of 2, and
    // the test positions are chosen around that number. The parts are made before SpiderWeb is
    // added, because its set-up needs pointers to them.
    SpiderWeb& MakeWeb(const std::string& name, const Vector3& at, float slow = 0.7f, int32_t damage = 5) {
        GameObject& go = scene.CreateObject(name);
        go.SetLayer(Layers::NameToLayer("Web"));
        go.GetTransform().SetPosition(at);
        go.AddComponent<SphereCollider>([](SphereCollider& c) {
            c.isTrigger = true;
            c.radius = 2.0f;
        });
        auto controller = engine.System<AnimationSystem>().LoadController("Web").controller;
        auto& animator = go.AddComponent<Animator>([&](Animator& a) { a.controller.controller = controller; });
        auto& wobble = go.AddComponent<WebAnimationsController>([&](WebAnimationsController& w) { w._animator = &animator; });
        GameObject& model = scene.CreateObject("Model", &go);
        model.GetTransform().SetLocalScale({4, 0.02f, 4});
        GameObject& outline = scene.CreateObject("Outline", &go);
        outline.GetTransform().SetLocalScale({4.5f, 0.01f, 4.5f});
        return go.AddComponent<SpiderWeb>([&](SpiderWeb& w) {
            w._webAnimationsController = &wobble;
            w._model = &model;
            w._rangeModel = &outline;
            w._speedModifier = slow;
            w._damage = damage;
            w._damageDelay = 1;
            w._modelScaleDuration = kModelGrow;
        });
    }

    // The web is activated at once, but a walker is caught only after a physics step.
    SpiderWeb& StandingWeb(const std::string& name, const Vector3& at, float slow = 0.7f, int32_t damage = 5) {
        SpiderWeb& web = MakeWeb(name, at, slow, damage);
        web.Activate();
        return web;
    }

    // The pointers belong to objects in the scene; the struct owns nothing and is valid only as
    // long as the scene keeps them.
    struct Walker {
        GameObject* go;
        EnemyMover* mover;
        DamageReciever* health;
    };

    // The capsule's centre is 1 up and its height 2, so the walker's position is at its feet. Its
    // radius of 0.4 has to be counted when a place near a web's edge is chosen.
    Walker MakeWalker(const std::string& name, const Vector3& at, int32_t health = 1000) {
        GameObject& go = scene.CreateObject(name);
        go.SetLayer(Layers::NameToLayer("Enemy"));
        go.GetTransform().SetPosition(at);
        go.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
            c.radius = 0.4f;
            c.height = 2.0f;
            c.center = {0, 1, 0};
        });
        go.AddComponent<NavMeshAgent>();
        auto& mover = go.AddComponent<EnemyMover>();
        auto& holder = go.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
        return {&go, &mover, &holder};
    }

    // Moves the walker in one jump, not by walking. The web knows nothing of it until physics has
    // stepped, so each call is followed by a step or by time passing.
    static void Place(const Walker& w, const Vector3& at) { w.go->GetTransform().SetPosition(at); }
    static int32_t Lost(const Walker& w) { return w.health->MaxHealth() - w.health->Health(); }
    // Reads the flag that drives the animation, not the movement itself, so no frame has to be
    // drawn.
    static bool Wobbles(SpiderWeb& web) {
        Animator& animator = *web.GetComponent<Animator>();
        return animator.GetBool(Animator::StringToHash("Move"));
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Webs");
    // Farther than a web's radius from every web these tests build, as those all stand at z 0.
    const Vector3 kFar{15, 0, 15};
};

TEST_F(SpiderWebTest, AWalkerInsideGoesAtItsFactorAndGetsItsSpeedBackOnLeaving) {
    StandingWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", kFar);
    StepPhysics(engine, 2);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
    Place(orc, {0.5f, 0, 0});
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    EXPECT_FLOAT_EQ(orc.mover->MoveSpeed(), 0.7f * orc.mover->BaseMoveSpeed());
    Place(orc, kFar);
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
    // The speed is back right after the physics step, but the component that slowed the walker is
    // looked for only after one more frame.
    engine.StepFrames(1);
    EXPECT_EQ(orc.go->GetComponent<SpeedModifier>(), nullptr) << "the slow is taken off the walker";
}

TEST_F(SpiderWebTest, AHolderIsBittenAtEntryAndEverySecondWhileInside) {
    StandingWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", kFar);
    StepPhysics(engine, 1);
    Place(orc, {0, 0, 0.5f});
    StepPhysics(engine, 1);
    EXPECT_EQ(Lost(orc), 5) << "the first bite comes on entry";
    // With entry at 0, the bites fall at 0, 1, 2 and 3 s. The checks come at about 0.9, 1.1 and
    // 3.1 s and so find 5, 10 and 20 lost.
    engine.AdvanceSeconds(0.9f);
    EXPECT_EQ(Lost(orc), 5);
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(Lost(orc), 10);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(Lost(orc), 20);
    Place(orc, kFar);
    StepPhysics(engine, 1);
    engine.AdvanceSeconds(3);
    EXPECT_EQ(Lost(orc), 20) << "no bite after leaving";
}

TEST_F(SpiderWebTest, AHolderThatDiesInsideIsBittenNoMoreEvenWhenItIsBackOnItsFeet) {
    StandingWeb("Web", {0, 0, 0});
    Walker goblin = MakeWalker("Goblin", {0, 0, 0.5f}, 8);
    StepPhysics(engine, 1);
    engine.AdvanceSeconds(0.5f);
    // Eight points of health less one bite leaves 3; the second bite, at 1 s, takes the rest, and
    // health stops at 0 and doesn't go to -2.
    ASSERT_EQ(goblin.health->Health(), 3);
    engine.AdvanceSeconds(0.6f);
    ASSERT_EQ(goblin.health->Health(), 0);
    // A pooled enemy comes back healed somewhere else before the next bite would be due.
    goblin.health->Heal();
    Place(goblin, kFar);
    // This spans the times at which two more bites would have come, so a routine that outlived the
    // death would show as lost health.
    engine.AdvanceSeconds(2.5f);
    EXPECT_EQ(goblin.health->Health(), 8);
}

// Entry order 0.5 then 0.7: the second web raises the factor, never lowers it; the walker is
// set free by the web that owns its slow.
TEST_F(SpiderWebTest, OverlappingWebsOnlyRaiseTheFactorAndTheOwnerSetsTheWalkerFree) {
    SpiderWeb& strong = StandingWeb("Strong", {-1.5f, 0, 0}, 0.5f);
    SpiderWeb& mild = StandingWeb("Mild", {1.5f, 0, 0}, 0.7f);
    Walker orc = MakeWalker("Orc", kFar);
    StepPhysics(engine, 1);
    // The strong web covers x from -3.5 to 0.5 and the mild one from -0.5 to 3.5. So -3 and 3 are
    // each in one web only, even with the walker's own radius, and 0 is in both.
    Place(orc, {-3, 0, 0});  // in the strong one only
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.5f);
    Place(orc, {0, 0, 0});  // in both
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    EXPECT_EQ(orc.go->GetComponent<SpeedModifier>()->Owner(), &mild.GetTransform());
    Place(orc, {3, 0, 0});  // left the strong one: the mild one owns the slow
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    Place(orc, kFar);
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
    (void)strong;

    // The other way round the lower factor never replaces the higher one.
    Place(orc, {3, 0, 0});
    StepPhysics(engine, 1);
    Place(orc, {0, 0, 0});
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
}

TEST_F(SpiderWebTest, TakingTheWebDownFreesAndStopsBitingOnlyWhenTheModelHasShrunk) {
    SpiderWeb& web = StandingWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", {0, 0, 0.5f});
    StepPhysics(engine, 1);
    engine.AdvanceSeconds(0.5f);
    ASSERT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    ASSERT_EQ(Lost(orc), 5);
    web.Deactivate();
    // Two frames are shorter than the shrinking takes, so this looks at the web on its way down.
    // The slow and the bites have to last until the model is gone, not just until Deactivate is
    // called.
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f) << "still caught while the model shrinks";
    engine.AdvanceSeconds(kModelGrow + 0.05f);
    EXPECT_FALSE(web._model->ActiveSelf());
    EXPECT_FALSE(web._rangeModel->ActiveSelf());
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
    EXPECT_FALSE(Wobbles(web));
    engine.AdvanceSeconds(3);
    EXPECT_EQ(Lost(orc), 5) << "no bites once the web is down, though the walker still stands there";
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
}

TEST_F(SpiderWebTest, AWebCatchesOnlyWhileItStandsAndCatchesThoseAlreadyThereWhenItSpringsUp) {
    SpiderWeb& web = MakeWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", {0, 0, 0.5f});
    // The walker stands inside from the start and never crosses the edge. It must be caught all
    // the same once the web stands, so catching can't depend on walking in.
    web.ShowPlace(1.0f);
    engine.AdvanceSeconds(1.2f);
    EXPECT_TRUE(web._rangeModel->ActiveSelf());
    EXPECT_FLOAT_EQ(web._rangeModel->GetTransform().LocalScale().x, 4.5f) << "the outline has grown";
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f) << "an outline catches nobody";
    EXPECT_EQ(Lost(orc), 0);
    web.Activate();
    StepPhysics(engine, 1);
    EXPECT_FALSE(web._rangeModel->ActiveSelf());
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    EXPECT_EQ(Lost(orc), 5);
    engine.AdvanceSeconds(kModelGrow + 0.05f);
    EXPECT_FLOAT_EQ(web._model->GetTransform().LocalScale().x, 4.0f) << "the model has sprung up";
}

TEST_F(SpiderWebTest, TheWebWobblesWhileASlowedWalkerStandsInIt) {
    SpiderWeb& web = StandingWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", kFar);
    Walker ogre = MakeWalker("Ogre", kFar);
    StepPhysics(engine, 1);
    EXPECT_FALSE(Wobbles(web));
    // The two stand on opposite sides and leave one after the other. The web has to stop only with
    // the last of them; a flag cleared by the first to leave would fail here.
    Place(orc, {0.5f, 0, 0});
    Place(ogre, {-0.5f, 0, 0});
    StepPhysics(engine, 1);
    EXPECT_TRUE(Wobbles(web));
    Place(orc, kFar);
    StepPhysics(engine, 1);
    EXPECT_TRUE(Wobbles(web)) << "one slowed walker is still in it";
    Place(ogre, kFar);
    StepPhysics(engine, 1);
    EXPECT_FALSE(Wobbles(web));
}

// A body with two volumes is one body: one slow, one bite routine, inside until both have left.
TEST_F(SpiderWebTest, AHolderWithTwoVolumesIsBittenByOneRoutine) {
    StandingWeb("Web", {0, 0, 0});
    Walker troll = MakeWalker("Troll", kFar);
    // A second volume in front of the body, centred 1.2 along z. If each volume were taken for a
    // victim of its own, entry would cost 10 and not 5.
    troll.go->AddComponent<SphereCollider>([](SphereCollider& c) {
        c.radius = 0.5f;
        c.center = {0, 0, 1.2f};
    });
    StepPhysics(engine, 1);
    Place(troll, {0, 0, 0});
    StepPhysics(engine, 1);
    EXPECT_EQ(Lost(troll), 5);
    engine.AdvanceSeconds(1.05f);
    EXPECT_EQ(Lost(troll), 10);
    // Only the head volume is still inside.
    Place(troll, {0, 0, -2.9f});
    // At z -2.9 the body ends at -2.5, outside the radius of 2, while the head is centred at -1.7
    // and still inside. The bite that follows shows that the first volume to leave didn't set the
    // troll free.
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(troll.mover->SpeedModifier(), 0.7f);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(Lost(troll), 15);
    Place(troll, kFar);
    StepPhysics(engine, 1);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(Lost(troll), 15);
    EXPECT_FLOAT_EQ(troll.mover->SpeedModifier(), 1.0f);
}

// Switched off inside (a pooled enemy put away), the web never hears it leave; back inside, it
// is caught afresh.
TEST_F(SpiderWebTest, AWalkerSwitchedOffInsideIsCaughtAgainWhenItComesBack) {
    StandingWeb("Web", {0, 0, 0});
    Walker orc = MakeWalker("Orc", {0, 0, 0.5f});
    StepPhysics(engine, 1);
    ASSERT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    orc.go->SetActive(false);
    // Long enough for a bite to fall due while the walker is switched off.
    engine.AdvanceSeconds(1.5f);
    EXPECT_EQ(Lost(orc), 5) << "nothing bites an object that is switched off";
    Place(orc, {0, 0, -0.5f});
    orc.go->SetActive(true);
    StepPhysics(engine, 1);
    // Exactly one component means that the old slow was replaced or taken over, not doubled. The
    // check at 15 does the same for the bites: an old routine still running would have taken more.
    EXPECT_EQ(orc.go->GetComponents<SpeedModifier>().size(), 1u) << "slowed afresh";
    EXPECT_EQ(Lost(orc), 10) << "bitten afresh";
    engine.AdvanceSeconds(1.05f);
    EXPECT_EQ(Lost(orc), 15);
}

TEST_F(SpiderWebTest, TheSetShowsGrowsAndTakesItselfDownAfterItsDelay) {
    GameObject& root = scene.CreateObject("Webs");
    // The root stays off while the webs are put under it, so that the set wakes with all its
    // children in place. The fourth web is switched off by itself, and the set has to leave it
    // out.
    root.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        SpiderWeb& web = MakeWeb("Web" + std::to_string(i), {i * 5.0f, 0, 0});
        web.GetGameObject().SetParent(&root);
        if (i == 3) web.GetGameObject().SetActive(false);  // not part of the set
    }
    auto& webs = root.AddComponent<SpiderWebs>([](SpiderWebs& s) {
        s._activationTime = 0.5f;
        s._deactivateDelay = 2.0f;
    });
    root.SetActive(true);
    ASSERT_EQ(webs.Webs().size(), 3u);
    // Stands in the second web of the set, which is at x 5.
    Walker orc = MakeWalker("Orc", {5, 0, 0.5f});
    EXPECT_FALSE(webs.IsActive());
    webs.ShowPlaces();
    EXPECT_TRUE(webs.IsActive());
    engine.AdvanceSeconds(0.6f);
    for (SpiderWeb* web : webs.Webs()) EXPECT_TRUE(web->_rangeModel->ActiveSelf());
    webs.Activate();
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 0.7f);
    // The delay is 2 s from Activate. After 1.5 s the set still stands; after about 2.2 s the
    // delay and the 0.1 s of shrinking are both over.
    engine.AdvanceSeconds(1.5f);
    EXPECT_TRUE(webs.IsActive());
    for (SpiderWeb* web : webs.Webs()) EXPECT_TRUE(web->_model->ActiveSelf());
    engine.AdvanceSeconds(0.7f);
    EXPECT_FALSE(webs.IsActive());
    for (SpiderWeb* web : webs.Webs()) EXPECT_FALSE(web->_model->ActiveSelf());
    EXPECT_FLOAT_EQ(orc.mover->SpeedModifier(), 1.0f);
}

// The hero walks with its own mover on the Player layer: slowed and bitten alike.
TEST_F(SpiderWebTest, TheHeroIsSlowedAndBittenToo) {
    StandingWeb("Web", {0, 0, 0});
    GameObject& hero = scene.CreateObject("Hero");
    hero.SetLayer(Layers::NameToLayer("Player"));
    hero.GetTransform().SetPosition(kFar);
    hero.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.4f;
        c.height = 2.0f;
        c.center = {0, 1, 0};
    });
    hero.AddComponent<NavMeshAgent>();
    // NavAgentMove takes the place of the walkers' EnemyMover, so this shows that the slow isn't
    // tied to one kind of mover, nor the catching to the Enemy layer.
    auto& mover = hero.AddComponent<NavAgentMove>();
    auto& health = hero.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
    StepPhysics(engine, 1);
    hero.GetTransform().SetPosition({0, 0, 0.5f});
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(mover.SpeedModifier(), 0.7f);
    EXPECT_EQ(health.Health(), 95);
    hero.GetTransform().SetPosition(kFar);
    StepPhysics(engine, 1);
    EXPECT_FLOAT_EQ(mover.SpeedModifier(), 1.0f);
}

}  // namespace
}  // namespace bulwark
