/*
 * Puts trigger spheres beside guards and checks whom an enemy targets as priorities, walls and
 * movement come into play. The fixture raises a castle of one building at z = 18, which is the
 * target enemies start with and return to. A test adds areas and enemies, steps physics so that
 * the overlaps are noticed, and then compares the enemy's target with the guard's receiver or with
 * the building. Tests cause entries and exits by setting positions or by switching objects and
 * colliders, and step again after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/Building.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemyReagrer.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadError.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsScene.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

// A castle far away, enemies that stand where they are put, and re-aggro areas around guards.
class EnemyReagrerTest : public ::testing::Test {
protected:
    EnemyReagrerTest() {
        siege.BuildCastle({{0, 0, 18}});
        pool = &siege.AddPool({"Statue", 0.0f, 0.5f, 30});
    }

    EnemyReagrer& AddArea(const std::string& name, const Vector3& at, int32_t priority) {
        GameObject& guard = siege.scene.CreateObject(name);
        // The guard stands one unit behind the centre of its area, so the two positions differ.
        guard.GetTransform().SetPosition(at + Vector3{0, 0, -1});
        auto& health = guard.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 50; });
        GameObject& area = siege.scene.CreateObject(name + "Area");
        area.SetLayer(Layers::NameToLayer("Area"));
        area.GetTransform().SetPosition(at);
        area.AddComponent<SphereCollider>([](SphereCollider& c) {
            c.radius = 4;
            c.isTrigger = true;
        });
        return area.AddComponent<EnemyReagrer>([&](EnemyReagrer& r) {
            // Filled in by the initialiser along with the mask, so the component has its target
            // info from the start. The info lives inside the area and refers to the guard's
            // health.
            r._reagreTargetInfo = ReagreTargetInfo(&health, priority);
            r._obstacleLayerMask = Layers::GetMask({"Obstacle"});
        });
    }

    EnemyController& Enemy(const Vector3& at) {
        EnemyController& enemy = siege.Spawn(*pool, at);
        // Aimed at the building at once, so a later change of target can be put down to an area.
        enemy.ChooseTarget();
        return enemy;
    }

    const DamageReciever* Building() const { return siege.buildings[0]->DamageReciever(); }
    static const DamageReciever* TargetOf(const EnemyReagrer& area) { return area.TargetInfo().DamageReciever(); }

    Engine engine;
    test::SiegeScene siege{engine};
    EnemyPool* pool = nullptr;
};

TEST_F(EnemyReagrerTest, EveryGuardianDrawsTheEnemiesNearItToItself) {
    // Guardians stand 12 apart. The near enemy is 3 from its own guardian and 9 from the next, the
    // same distance at which the far enemy is expected to be left alone.
    float x = -12;
    for (const char* name : {"castle/MeleeGuardian", "castle/BowGuardian", "castle/CrossbowGuardian"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        // Checked first, so a template that fails to load is reported with its errors and is not
        // used.
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& guardian = siege.scene.Instantiate(*t);
        guardian.GetTransform().SetPosition({x, 0, 0});
        EnemyController& near = Enemy({x + 3, 0, 0});
        EnemyController& far = Enemy({x, 0, 9});
        StepPhysics(engine, 3);
        EXPECT_EQ(near.Target(), guardian.GetComponent<DamageReciever>());
        EXPECT_EQ(far.Target(), Building());
        x += 12;
    }
}

TEST_F(EnemyReagrerTest, TheHigherPriorityWinsWhicheverAreaComesFirst) {
    for (bool lowFirst : {true, false}) {
        SCOPED_TRACE(lowFirst ? "priority 1 made first" : "priority 2 made first");
        // Both passes share one scene; 20 units between them keep their areas of radius 4 apart.
        const float x = lowFirst ? -10.0f : 10.0f;
        EnemyReagrer* low = nullptr;
        EnemyReagrer* high = nullptr;
        if (lowFirst) low = &AddArea("Low", {x, 0, 0}, 1);
        high = &AddArea("High", {x + 1, 0, 0}, 2);
        if (!lowFirst) low = &AddArea("Low", {x - 1, 0, 0}, 1);
        // Within about 1.5 of both centres in either pass, so both areas hold it and priority has
        // to decide.
        EnemyController& enemy = Enemy({x, 0, 1});
        StepPhysics(engine, 3);
        EXPECT_EQ(enemy.Target(), TargetOf(*high));
        // Compares addresses: the enemy refers to the area's own info and not to an equal copy.
        EXPECT_EQ(enemy.TargetInfo(), &high->TargetInfo());
        (void)low;
    }
}

TEST_F(EnemyReagrerTest, AnAreaOfEqualPriorityDoesNotTakeAnEnemyFromAnother) {
    EnemyReagrer& first = AddArea("First", {0, 0, 0}, 3);
    // Kept 30 away at first, so that the other area has the enemy before this one reaches it.
    EnemyReagrer& second = AddArea("Second", {30, 0, 0}, 3);
    EnemyController& enemy = Enemy({1, 0, 1});
    StepPhysics(engine, 2);
    ASSERT_EQ(enemy.Target(), TargetOf(first));
    // Now 1 unit from the enemy, well inside the radius of 4, so distance can't be why the target
    // stays.
    second.GetTransform().SetPosition({0, 0, 1});
    StepPhysics(engine, 5);
    EXPECT_EQ(enemy.Target(), TargetOf(first));
    // A lower one does not take it either; a higher one does.
    EnemyReagrer& higher = AddArea("Higher", {30, 0, 30}, 4);
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), TargetOf(first));
    // Also 1 unit from the enemy, which leaves priority 4 against 3 as the reason for the switch.
    higher.GetTransform().SetPosition({1, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), TargetOf(higher));
}

TEST_F(EnemyReagrerTest, AnObstacleBetweenTheAreaAndTheEnemyKeepsOrSendsItBackToTheBuilding) {
    EnemyReagrer& area = AddArea("Guard", {0, 0, 0}, 1);
    GameObject& wall = MakeBox(siege.scene, "Wall", {1.5f, 1, 0}, {0.3f, 2, 4}, false, Layers::NameToLayer("Obstacle"));
    // At 3 from the centre it is inside the area, so the wall is what keeps it from being drawn.
    EnemyController& enemy = Enemy({3, 0, 0});
    StepPhysics(engine, 3);
    EXPECT_EQ(enemy.Target(), Building()) << "behind the wall: not re-targeted";
    // The enemy hasn't moved, so the area must look again at those already inside and not just as
    // they enter.
    wall.SetActive(false);
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), TargetOf(area));
    wall.SetActive(true);
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), Building()) << "the wall came between: back to the nearest building";
    EXPECT_EQ(enemy.TargetInfo(), nullptr);
}

TEST_F(EnemyReagrerTest, LeavingItsOwnTargetsAreaSendsTheEnemyBackLeavingAnotherChangesNothing) {
    EnemyReagrer& own = AddArea("Own", {0, 0, 0}, 2);
    AddArea("Other", {5, 0, 0}, 1);
    // It is 2.5 from each centre, and priority 2 wins over 1.
    EnemyController& enemy = Enemy({2.5f, 0, 0});  // inside both
    StepPhysics(engine, 2);
    ASSERT_EQ(enemy.Target(), TargetOf(own));
    // Its own area is switched off (no exit is reported), so only the other one could act.
    Collider& ownVolume = *own.GetComponent<Collider>();
    ownVolume.SetEnabled(false);
    // This is 2 from its own area's centre and 7 from the other's, beyond the radius of 4.
    enemy.SetPosition({-2, 0, 0});  // out of the other only
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), TargetOf(own));
    // Back on with the enemy inside, and stepped, so that the move to 9 units away counts as
    // leaving.
    ownVolume.SetEnabled(true);
    StepPhysics(engine, 2);
    enemy.SetPosition({-9, 0, 0});  // out of its own
    StepPhysics(engine, 2);
    EXPECT_EQ(enemy.Target(), Building());
    EXPECT_EQ(enemy.TargetInfo(), nullptr);
}

}  // namespace
}  // namespace bulwark
