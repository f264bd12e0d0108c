/*
 * Follows enemies through a siege: they leave a pool, pick a building or another target, die back
 * into the pool and are used again. The siege helper builds the castle, the pool and the enemies,
 * and deals the damage, while the tests listen to events and compare the order or the final
 * target. Pooling matters throughout, because an enemy reference stays usable after death and may
 * name the same object in a later life. Castle tests build the buildings before they ask an enemy
 * to choose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/ReagreTargetInfo.h"
#include "platform/events/Subscription.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

class EnemyControllerTest : public ::testing::Test {
protected:
    Calls calls;  // outlives the engine, whose teardown may still raise
    Engine engine;
    test::SiegeScene siege{engine};
};

TEST_F(EnemyControllerTest, DeathRunsOnDiedWithTheEnemyParkedInItsPoolBeforeTheStaticDied) {
    siege.BuildCastle({{10, 0, 0}});
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {0, 0, 0});
    enemy.ChooseTarget();
    engine.StepFrames(2);
    enemy.OnDied.Add([&](EnemyController* const& e) {
        // Parked means three things at once: inactive, a child of the pool's object, and the sole
        // entry in its store.
        const bool parked = !e->GetGameObject().ActiveSelf() && e->GetGameObject().Parent() == &pool.GetGameObject() &&
                            pool.Stored().size() == 1 && pool.Stored().front() == e;
        calls.push_back(parked ? "OnDied parked" : "OnDied loose");
    });
    // This event belongs to the class and not to one enemy, so the handler checks which enemy it
    // was given.
    EnemyController::Died.Add([&](EnemyController* const& e) { calls.push_back(e == &enemy ? "Died" : "Died other"); });
    siege.Kill(enemy);
    EXPECT_EQ(calls, (Calls{"OnDied parked", "Died"}));
}

TEST_F(EnemyControllerTest, DeathEffectPlaysAboveWhereTheEnemyFellAndOutlivesIt) {
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {3, 0, -2});
    ParticleSystem* effect = nullptr;
    // Searching the scene's roots is part of the check: an effect still parented to the enemy
    // would not be found, and would be switched off along with it.
    for (size_t i = 0; i < siege.scene.RootCount(); ++i)
        if (siege.scene.Root(i).Name() == "DeathEffect") effect = siege.scene.Root(i).GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr) << "the effect waits at the scene root";
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    engine.StepFrames(1);
    siege.Kill(enemy);
    EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(effect->IsPlaying());
    const Vector3 at = effect->GetTransform().Position();
    EXPECT_NEAR(at.x, 3, 1e-3);
    // Height is measured from the enemy itself, which can still be read after death, while x and z
    // are those of the spawn point.
    EXPECT_NEAR(at.y, enemy.GetTransform().Position().y + 1, 1e-3);
    EXPECT_NEAR(at.z, -2, 1e-3);
}

TEST_F(EnemyControllerTest, SpawnedOncePerEnemyObjectAndTheDeadOneIsReusedDetachedAndActive) {
    EnemyPool& pool = siege.AddPool();
    std::vector<EnemyController*> spawned;
    // Four spawns give two entries. The first makes an object, the second reuses it after its
    // death, the third finds the pool empty and makes another, and the fourth reuses the first
    // object again.
    EnemyController::Spawned.Add([&](EnemyController* const& e) { spawned.push_back(e); });
    EnemyController& first = siege.Spawn(pool, {0, 0, 0});
    siege.Kill(first);
    EnemyController& again = siege.Spawn(pool, {2, 0, 0});
    EnemyController& second = siege.Spawn(pool, {4, 0, 0});
    siege.Kill(again);
    siege.Spawn(pool, {0, 0, 0});
    EXPECT_EQ(&again, &first);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(spawned, (std::vector<EnemyController*>{&first, &second}));
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    // Being parked made it a child of the pool; a reused enemy must be back at the root to live
    // apart from it.
    EXPECT_EQ(first.GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(pool.Stored().empty());
}

TEST_F(EnemyControllerTest, AReusedEnemyIsRebornAtItsOldMaximumThenTakesTheNewHealth) {
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {0, 0, 0}, 80);
    siege.Kill(enemy);
    DamageReciever& health = *enemy.DamageReciever();
    // Added after the kill, so the list starts with the rebirth and holds nothing from the death.
    health.HealthChaged.Add([&] {
        calls.push_back("HealthChaged " + std::to_string(health.Health()) + "/" + std::to_string(health.MaxHealth()));
    });
    enemy.OnReborned.Add([&](EnemyController* const&) { calls.push_back("OnReborned"); });
    // Taken straight from the pool, so that rebirth at 80/80 is seen apart from the change to
    // 50/50 that follows.
    ASSERT_EQ(pool.Get(), &enemy);
    enemy.ChangeHealth(50);
    EXPECT_EQ(calls, (Calls{"HealthChaged 80/80", "OnReborned", "HealthChaged 50/50"}));
    EXPECT_FALSE(enemy.IsDead());
}

// Buildings at the given places, an enemy at the origin: which building it goes for.
TEST_F(EnemyControllerTest, ChoosesTheNearestStandingBuildingTiesToTheEarlierOne) {
    // The distances from the origin are 12, 6, 6 and 3, so b[3] is nearest and b[1] ties with
    // b[2].
    siege.BuildCastle({{0, 0, 12}, {-6, 0, 0}, {6, 0, 0}, {0, 0, -3}});
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {0, 0, 0});
    auto& b = siege.buildings;
    enemy.ChooseTarget();
    EXPECT_EQ(enemy.Target(), b[3]->DamageReciever());
    siege.Damage(*b[3], 1000);  // the target falls: the next nearest, a tie of two, goes to the earlier
    EXPECT_EQ(enemy.Target(), b[1]->DamageReciever());
    siege.Damage(*b[1], 1000);
    EXPECT_EQ(enemy.Target(), b[2]->DamageReciever());
    // A destroyed building is never chosen, however near.
    enemy.SetPosition({0, 0, -3});
    // From here the fallen b[3] is at distance 0, b[2] at about 6.7 and b[0] at 15.
    enemy.ChooseTarget();
    EXPECT_EQ(enemy.Target(), b[2]->DamageReciever());
    // A building is chosen without re-aggro info, so none is reported.
    EXPECT_EQ(enemy.TargetInfo(), nullptr);
}

TEST_F(EnemyControllerTest, WhenTheLastBuildingFallsEveryEnemyForgetsItsTargetAndStops) {
    siege.BuildCastle({{8, 0, 0}, {-8, 0, 0}}, 10);
    EnemyPool& pool = siege.AddPool();
    std::vector<EnemyController*> enemies;
    // With x at 0, each enemy is equally far from both buildings; the tie sends them all to the
    // first, and its fall moves them all to the second.
    for (float z : {-4.0f, 0.0f, 4.0f}) {
        enemies.push_back(&siege.Spawn(pool, {0, 0, z}));
        enemies.back()->ChooseTarget();
    }
    // One dead enemy waiting in the pool is told too.
    siege.Kill(siege.Spawn(pool, {0, 0, 8}));
    int stops = 0;
    int fallen = 0;
    // Taken out before the counters go: the scene's teardown stops the movers once more.
    std::vector<Subscription> listening;
    for (EnemyController* e : enemies)
        listening.push_back(Subscription::To(e->EnemyMover()->MoveStopped, [&] { ++stops; }));
    listening.push_back(Subscription::To(siege.castle->AllBuildingsDestroyed, [&] { ++fallen; }));
    engine.AdvanceSeconds(0.5f);
    siege.Damage(*siege.buildings[0], 10);
    for (EnemyController* e : enemies) EXPECT_EQ(e->Target(), siege.buildings[1]->DamageReciever());
    // Cleared so that stops caused by the first building's fall don't count towards the check
    // below.
    stops = 0;
    siege.Damage(*siege.buildings[1], 10);
    EXPECT_EQ(fallen, 1);
    for (EnemyController* e : enemies) {
        EXPECT_FALSE(e->HasTarget());
        EXPECT_EQ(e->TargetInfo(), nullptr);
    }
    // A lower bound, since a mover may report a stop more than once; three is one for each living
    // enemy.
    EXPECT_GE(stops, 3);
    // With nothing standing, choosing again finds nothing.
    enemies[0]->ChooseTarget();
    EXPECT_FALSE(enemies[0]->HasTarget());
}

TEST_F(EnemyControllerTest, RefusesDeadTargetsAndReturnsToABuildingWhenItsReagreTargetDies) {
    siege.BuildCastle({{10, 0, 0}});
    EnemyPool& pool = siege.AddPool();
    EnemyController& enemy = siege.Spawn(pool, {0, 0, 0});
    DamageReciever& hero = siege.scene.CreateObject("Hero").AddComponent<DamageReciever>(
        [](DamageReciever& r) { r.health = 20; });
    // The enemy hands back this very address as its TargetInfo, so the object has to outlive its
    // use as a target.
    const ReagreTargetInfo toHero(&hero, 1);
    enemy.ChooseTarget(&toHero);
    EXPECT_EQ(enemy.Target(), &hero);
    EXPECT_EQ(enemy.TargetInfo(), &toHero);
    // Exactly the hero's 20 health, so this one hit kills it and the enemy must switch without
    // another ChooseTarget call.
    hero.TakeDamage(DamageInfo(nullptr, 20, 0));
    EXPECT_EQ(enemy.Target(), siege.buildings[0]->DamageReciever());
    EXPECT_EQ(enemy.TargetInfo(), nullptr);
    // A dead re-aggro target leaves the current one; a dead receiver sends it to the nearest building.
    enemy.ChooseTarget(&toHero);
    EXPECT_EQ(enemy.Target(), siege.buildings[0]->DamageReciever());
    // This overload takes the receiver itself and falls back to the nearest building, which here
    // is also the current target.
    enemy.ChooseTarget(&hero);
    EXPECT_EQ(enemy.Target(), siege.buildings[0]->DamageReciever());
}

}  // namespace
}  // namespace bulwark
