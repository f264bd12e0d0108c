/*
 * Checks that an enemy's fists do damage only while an attack window is open. MelleAttackEvents on
 * the model opens and closes the window; a Damaged listener on the victim records each blow. One
 * test calls the events by hand and steps the physics, the other lets the punch clip raise them
 * while a spawned enemy walks to a building.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/Building.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Layers.h"
#include "support/PhysicsScene.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

class PunchEnemyAttackerTest : public ::testing::Test {
protected:
    // The events component sits on the child named Model, not on the enemy's root.
    MelleAttackEvents& EventsOf(EnemyController& enemy) {
        return *enemy.GetGameObject().Find("Model")->GetComponent<MelleAttackEvents>();
    }

    std::vector<int32_t> hits;  // outlives the engine
    Engine engine;
    test::SiegeScene siege{engine};
};

// A standing enemy facing +z with a dummy in front of its right fist.
TEST_F(PunchEnemyAttackerTest, AFistHitsOnlyBetweenAttackStartedAndAttackEnded) {
    EnemyPool& pool = siege.AddPool({"Statue", 0.0f, 0.5f, 30});
    EnemyController& enemy = siege.Spawn(pool, {0, 0, 0});
    enemy.ChangeDamage(7);
    enemy.AnimationsController()->Stop();  // the test opens and closes the fists itself
    engine.AdvanceSeconds(0.5f);           // the model has grown in
    // The fist is a child of the model, so its world position shifts while the model grows; read
    // earlier, it would put the dummy in the wrong place.
    const Vector3 fist = enemy.GetGameObject().Find("Model/FistR")->GetTransform().Position();
    GameObject& dummy = MakeSphere(siege.scene, "Dummy", fist, 0.3f, false, Layers::NameToLayer("Building"));
    auto& health = dummy.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
    health.Damaged.Add([&](const DamageInfo& hit) { hits.push_back(hit.Damage()); });
    MelleAttackEvents& events = EventsOf(enemy);

    StepPhysics(engine, 3);
    EXPECT_TRUE(hits.empty()) << "closed fists touch nothing";
    // The dummy already overlaps the fist, so opening it counts as an entry and gives one blow of
    // 7; the further steps add none.
    events.StartAttack();
    StepPhysics(engine, 3);
    EXPECT_EQ(hits, (std::vector<int32_t>{7})) << "one hit per entry, none while it stays";
    events.EndAttack();
    // The dummy is taken away and stepped, so that bringing it back is a new entry and not the old
    // overlap going on.
    dummy.GetTransform().SetPosition(fist + Vector3{0, 0, 5});
    StepPhysics(engine, 2);
    dummy.GetTransform().SetPosition(fist);
    StepPhysics(engine, 3);
    EXPECT_EQ(hits.size(), 1u) << "entering a closed fist is no hit";
    // The dummy has not moved since, so this second blow comes from the opening alone.
    events.StartAttack();
    StepPhysics(engine, 1);
    EXPECT_EQ(hits.size(), 2u) << "every opening over the dummy is a new blow";
}

TEST_F(PunchEnemyAttackerTest, AnArrivedEnemyPunchesItsBuildingOnlyInsideThePunchClipsWindows) {
    ASSERT_TRUE(AnimationEvents::HasHandlers("StartAttack") && AnimationEvents::HasHandlers("EndAttack"))
        << "the punch clip's events need MelleAttackEvents as their handler";
    siege.BuildCastle({{0, 0, 9}}, 1000);
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {0, 0, -6});
    enemy.ChangeDamage(4);
    MelleAttackEvents& events = EventsOf(enemy);
    // Windows are counted apart from hits, which tells a clip that never opened the fists from
    // punches that missed.
    bool open = false;
    int windows = 0;
    int outside = 0;
    events.AttackStarted.Add([&] {
        open = true;
        ++windows;
    });
    events.AttackEnded.Add([&] { open = false; });
    siege.buildings[0]->DamageReciever()->Damaged.Add([&](const DamageInfo& hit) {
        hits.push_back(hit.Damage());
        if (!open) ++outside;
    });
    // The listeners are in place before the enemy sets out. It has 15 units to go to the
    // building's centre, so after 2 s it is still on its way.
    enemy.ChooseTarget();
    engine.AdvanceSeconds(2);
    EXPECT_TRUE(hits.empty()) << "no blow on the way";
    engine.AdvanceSeconds(6);
    EXPECT_GE(windows, 3);
    EXPECT_GE(hits.size(), 3u);
    EXPECT_EQ(outside, 0);
    for (int32_t h : hits) EXPECT_EQ(h, 4);
}

}  // namespace
}  // namespace bulwark
