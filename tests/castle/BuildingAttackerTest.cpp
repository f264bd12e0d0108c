/*
 * Runs a shooting tower in a small physics scene and checks whom it shoots, how hard and when.
 * Build puts the tower together with its upgrader, range and ammo pools; Enemy creates targets
 * outside the range and Arrive brings them in one by one. The tests then advance time and read the
 * volleys with TakeShots, which reports a projectile once and has AimedAt work out its target. The
 * enemies list has to be filled before TakeShots, because AimedAt searches it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "castle/BuildingAttacker.h"
#include "castle/BuildingUpgrader.h"
#include "castle/BuildingUpgradesInfo.h"
#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "economy/WalletSO.h"
#include "platform/core/Template.h"
#include "platform/physics/LayerTable.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "support/PhysicsScene.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"

namespace bulwark {
namespace {

constexpr int kEnemy = 8;

// One shot as the test saw it: the pool it came from, its damage and whom it was aimed at.
struct Shot {
    std::string pool;
    int32_t damage;
    std::string aim;
    bool operator==(const Shot&) const = default;
};
void PrintTo(const Shot& s, std::ostream* out) { *out << s.pool << "/" << s.damage << "/" << s.aim; }

// A tower of three levels (0, 1, 2) with range 10 at the origin: targets [1, 3, 3], damages
// [10, 20, 30], pauses [1, 0.5, 0.5] s, pools [Arrows, Bolts, Bolts]. Its projectiles never
// touch anything (no collider), so every one stays in the air where the test can see it.
class BuildingAttackerTest : public ::testing::Test {
protected:
    BuildingAttackerTest() {
        engine.SetPrefsStore(&prefs);
        engine.System<PhysicsWorld>().SetLayers(LayerTable{});
        healths._upgradesHealth = {100, 150, 200};
    }

    // With holderOnTower false the range stays a root object, so switching the tower off leaves
    // the range and its list of targets running.
    void Build(bool holderOnTower = true) {
        scene.BeginBuild();
        upgrader = &scene.CreateObject("TowerUpgrader").AddComponent<BuildingUpgrader>([&](BuildingUpgrader& u) {
            // Two upgrades give three levels, so there are two prices but three entries in each
            // per-level table of the attacker.
            u._upgradesAmount = 2;
            u._upgradePrices = {10, 20};
            u._wallet = &wallet;
        });
        AmmoPool& arrows = MakePool("Arrows", arrow);
        AmmoPool& bolts = MakePool("Bolts", bolt);
        tower = &scene.CreateObject("Tower");
        GameObject& range = MakeSphere(scene, "Range", {0, 0, 0}, 10, true);
        if (holderOnTower) range.SetParent(tower);
        holder = &range.AddComponent<TargetsHolder>();
        GameObject& point = scene.CreateObject("ShootPoint", tower);
        point.GetTransform().SetLocalPosition({0, 5, 0});
        tower->AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
        auto& attacker = tower->AddComponent<CharacterAttacker>();
        building = &tower->AddComponent<BuildingAttacker>([&](BuildingAttacker& b) {
            b._buildingUpgrader = upgrader;
            b._upgradesInfo = &healths;
            b._attacker = &attacker;
            b._targetsHolder = holder;
            b._shootPoint = &point;
            b._upgradesAmount = 3;
            b._maxTargetsAmount = {1, 3, 3};
            b._damages = {10, 20, 30};
            b._attackDelay = {1.0f, 0.5f, 0.5f};
            b._ammos = {&arrows, &bolts, &bolts};
        });
        scene.EndBuild(true);
        engine.StepFrames(1);
    }
    AmmoPool& MakePool(const std::string& name, const Template& shot) {
        GameObject& go = scene.CreateObject(name);
        return go.AddComponent<AmmoPool>([&](AmmoPool& p) { p._prefab = &shot; });
    }
    // A projectile so slow and long-lived that it is still in the air when the test looks.
    static void Slow(GameObject& go) {
        go.AddComponent<Ammo>([](Ammo& a) {
            a._speed = 0.01f;
            a._maxLifetime = 60;
        });
    }
    DamageReciever& Enemy(const std::string& name, const Vector3& at) {
        GameObject& go = MakeCapsule(scene, name, at, 0.5f, 2, false, kEnemy);
        return go.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 1000; });
    }
    // Walks enemies into range one physics step apart, so they are detected in that order.
    void Arrive(std::vector<DamageReciever*> enemies) {
        for (DamageReciever* e : enemies) {
            Vector3 p = e->GetTransform().Position();
            // Dividing by 4 takes (20, 0, 0) to (5, 0, 0), inside the radius of 10. The first
            // arrival already starts the attack, so a shot at it is in the air before the later
            // enemies come.
            e->GetTransform().SetPosition({p.x / 4, 0, p.z / 4});
            StepPhysics(engine);
        }
    }
    // Projectiles fired since the last call, with the enemy each was aimed at.
    std::vector<Shot> TakeShots() {
        std::vector<Shot> out;
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            GameObject& go = scene.Root(i);
            Ammo* ammo = go.GetComponent<Ammo>();
            if (!ammo || !go.ActiveSelf() || seen.count(ammo)) continue;
            seen.insert(ammo);
            out.push_back({go.Name(), ammo->CurrentDamageInfo().Damage(), AimedAt(go)});
        }
        return out;
    }
    // Picks the enemy whose direction from the shot is closest to the shot's forward. The dot
    // product has to exceed 0.999, about 2.6 degrees, or the name stays empty. It uses where the
    // enemies stand now, so shots have to be taken before their targets move away.
    std::string AimedAt(GameObject& shot) const {
        const Vector3 from = shot.GetTransform().Position();
        const Vector3 forward = shot.GetTransform().Forward();
        std::string best;
        float bestDot = 0.999f;
        for (DamageReciever* e : enemies) {
            const Vector3 to = (e->GetTransform().Position() - from).Normalized();
            const float dot = Vector3::Dot(to, forward);
            if (dot > bestDot) {
                bestDot = dot;
                best = e->GetGameObject().Name();
            }
        }
        return best;
    }

    // Declared before scene, whose initialiser uses it: members are built in the order of
    // declaration.
    Engine engine;
    MemoryPrefsStore prefs;
    Scene& scene = engine.LoadEmptyScene("Towers");
    WalletSO wallet;
    BuildingUpgradesInfo healths;
    std::set<Ammo*> seen;
    CodeTemplate arrow{"Arrow", &Slow};
    CodeTemplate bolt{"Bolt", &Slow};
    BuildingUpgrader* upgrader = nullptr;
    GameObject* tower = nullptr;
    TargetsHolder* holder = nullptr;
    BuildingAttacker* building = nullptr;
    std::vector<DamageReciever*> enemies;
};

TEST_F(BuildingAttackerTest, OneTargetAVolleyGoesToTheEnemyDetectedFirst) {
    Build();
    // After Arrive all three stand 5 units from the origin, so distance cannot single out A; the
    // order of detection does.
    enemies = {&Enemy("A", {20, 0, 0}), &Enemy("B", {0, 0, 20}), &Enemy("C", {-20, 0, 0})};
    Arrive(enemies);
    ASSERT_EQ(holder->DamageRecievers().size(), 3u);
    EXPECT_EQ(TakeShots().size(), 1u);  // on the frame A was detected
    engine.AdvanceSeconds(1.0f);
    const std::vector<Shot> next = TakeShots();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].aim, "A");
    EXPECT_EQ(next[0].damage, 10);
}

TEST_F(BuildingAttackerTest, ThreeTargetsAVolleyAndTwoEnemiesMakeTwoShots) {
    // The level is saved under the upgrader's object name, so the tower starts at level 1: up to
    // three targets, damage 20 and a pause of 0.5 s.
    prefs.SetInt("TowerUpgrader_upgrade_times", 1);
    Build();
    enemies = {&Enemy("A", {20, 0, 0}), &Enemy("B", {0, 0, 20})};
    Arrive(enemies);
    engine.AdvanceSeconds(0.5f);
    const std::vector<Shot> shots = TakeShots();
    // One at A alone on its arrival, then A and B on each volley after.
    EXPECT_EQ(shots, (std::vector<Shot>{{"Bolt", 20, "A"}, {"Bolt", 20, "A"}, {"Bolt", 20, "B"}}));
}

TEST_F(BuildingAttackerTest, AnUpgradeDuringAnAttackChangesTheNextVolleyButNotThePause) {
    Build();
    enemies = {&Enemy("A", {20, 0, 0}), &Enemy("B", {0, 0, 20})};
    Arrive(enemies);
    EXPECT_EQ(TakeShots(), (std::vector<Shot>{{"Arrow", 10, "A"}}));
    wallet.Replenish(10);
    upgrader->Upgrade();
    EXPECT_EQ(building->CurrentAttackDelay(), 0.5f);
    // A pause of 0.5 s would put a volley inside these 0.6 s. The next one comes at 1 s, within
    // the following 0.5 s, and already has the bolts, damage and target count of level 1.
    engine.AdvanceSeconds(0.6f);
    EXPECT_TRUE(TakeShots().empty()) << "the pause of the running attack stays 1 s";
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(TakeShots(), (std::vector<Shot>{{"Bolt", 20, "A"}, {"Bolt", 20, "B"}}));
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(TakeShots().size(), 2u);

    // Once the range empties and fills again, the attack restarts with the new pause.
    for (DamageReciever* e : enemies) e->GetTransform().SetPosition({40, 0, 40});
    StepPhysics(engine, 2);
    EXPECT_FALSE(building->IsAttacking());
    enemies[0]->GetTransform().SetPosition({3, 0, 0});
    StepPhysics(engine);
    // Drops the shot fired on arrival. In the next 0.55 s a pause of 0.5 s gives one volley, the
    // old 1 s none. Only A came back, so a volley is one shot.
    TakeShots();
    engine.AdvanceSeconds(0.55f);
    EXPECT_EQ(TakeShots().size(), 1u);
}

TEST_F(BuildingAttackerTest, ARepairedTowerShootsWhenItsRefilledRangeReportsItsFirstTarget) {
    Build();
    enemies = {&Enemy("A", {20, 0, 0})};
    Arrive(enemies);
    TakeShots();
    tower->SetActive(false);  // fallen: its range goes with it
    engine.AdvanceSeconds(2.0f);
    EXPECT_TRUE(TakeShots().empty());
    building->Repair();
    // A never moved, but the reactivated range finds it anew, and that first target restarts the
    // attack.
    StepPhysics(engine, 2);
    EXPECT_EQ(TakeShots().size(), 1u);
    EXPECT_TRUE(building->IsAttacking());
}

TEST_F(BuildingAttackerTest, ARepairedTowerWhoseRangeStayedListingWaitsForTheNextFirstTarget) {
    Build(false);
    enemies = {&Enemy("A", {20, 0, 0})};
    Arrive(enemies);
    TakeShots();
    tower->SetActive(false);
    building->Repair();
    engine.AdvanceSeconds(2.0f);
    EXPECT_TRUE(TakeShots().empty()) << "the range still lists A: no first target is reported";
    // Once A leaves, the list empties, so its return counts as a first target again and the attack
    // starts.
    enemies[0]->GetTransform().SetPosition({40, 0, 0});
    StepPhysics(engine, 2);
    enemies[0]->GetTransform().SetPosition({3, 0, 0});
    StepPhysics(engine, 2);
    EXPECT_EQ(TakeShots().size(), 1u);
}

}  // namespace
}  // namespace bulwark
