/*
 * Builds a small siege in code: a flat floor, a castle of houses, enemy pools and portals, with
 * shortcuts to spawn enemies and deal damage. EnemyTemplate stores a recipe for a whole enemy, and
 * AddPool hands it to a pool together with the castle pointer as it stands at that moment, so
 * BuildCastle has to come first if the pool is to know the castle. The prefs store and the
 * templates belong to the SiegeScene, while the engine is only borrowed and lives on after it.
 */
#include "support/SiegeScene.h"

#include "castle/Building.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "combat/TargetDetector.h"
#include "enemies/EnemyAnimationsController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyDeathEffect.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/ModelController.h"
#include "enemies/PunchEnemyAttacker.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/NavTestScene.h"
#include "waves/Portal.h"

namespace bulwark::test {

SiegeScene::SiegeScene(Engine& e) : engine(e), scene(e.LoadEmptyScene("Siege")) {
    // Static events are not tied to a scene, so listeners left by an earlier test would otherwise
    // still be called.
    EnemyController::ResetStaticEvents();
    engine.SetPrefsStore(&prefs);
    BakeFlatFloor(scene);
}

// The listeners go first, so that leaving the scene cannot reach them. The scene is then replaced
// while the templates and prefs still exist, and the store is detached because prefs is a member
// about to be destroyed.
SiegeScene::~SiegeScene() {
    EnemyController::ResetStaticEvents();
    engine.LoadEmptyScene("After");
    engine.SetPrefsStore(nullptr);
}

// Houses are named and listed in the order of `places`, so House0 is buildings[0]. This is meant
// for one call per scene: a second would repoint `castle` but add to the same `buildings` list.
Castle& SiegeScene::BuildCastle(const std::vector<Vector3>& places, int32_t health) {
    scene.BeginBuild();
    GameObject& root = scene.CreateObject("Castle");
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& house = scene.CreateObject("House" + std::to_string(i), &root);
        house.SetLayer(Layers::NameToLayer("Building"));
        house.GetTransform().SetPosition(places[i]);
        // With height 3 and its centre at 1.5, the box runs from 0 to 3 above the house's origin,
        // so it stands on the floor.
        house.AddComponent<BoxCollider>([](BoxCollider& b) {
            b.size = {2, 3, 2};
            b.center = {0, 1.5f, 0};
        });
        house.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
        buildings.push_back(&house.AddComponent<Building>());
    }
    root.AddComponent<CastleHealthSaver>();
    castle = &root.AddComponent<Castle>();
    scene.EndBuild(false);
    return *castle;
}

const Template& SiegeScene::EnemyTemplate(const EnemyKind& kind) {
    auto controller = engine.System<AnimationSystem>().LoadController("Enemy").controller;
    // The kind and controller are copied because the builder runs after this call, when the
    // caller's kind, a temporary for AddPool's default argument, may be gone. The inner callbacks
    // refer to that copy.
    templates_.push_back(std::make_unique<CodeTemplate>(kind.name, [kind, controller](GameObject& enemy) {
        Scene& s = enemy.GetScene();
        enemy.SetLayer(Layers::NameToLayer("Enemy"));
        GameObject& model = s.CreateObject("Model", &enemy);
        auto& animator = model.AddComponent<Animator>([&](Animator& a) { a.controller.controller = controller; });
        auto& events = model.AddComponent<MelleAttackEvents>();
        std::vector<TargetDetector*> fists;
        // The left fist is at x = -0.4 and the right at 0.4. With radius 0.4 the spheres cover
        // -0.8 to 0 and 0 to 0.8, and reach forward to z = 1.2, beyond the body's radius of 0.5.
        for (float side : {-0.4f, 0.4f}) {
            GameObject& fist = s.CreateObject(side < 0 ? "FistL" : "FistR", &model);
            fist.SetLayer(Layers::NameToLayer("EnemyAttack"));
            fist.GetTransform().SetLocalPosition({side, 1.0f, 0.8f});
            fist.AddComponent<SphereCollider>([](SphereCollider& c) {
                c.radius = 0.4f;
                // A trigger reports overlaps without pushing bodies apart.
                c.isTrigger = true;
            });
            fists.push_back(&fist.AddComponent<TargetDetector>());
        }
        GameObject& effect = s.CreateObject("DeathEffect", &enemy);
        auto& particles = effect.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            // With no steady rate, the particles come only from the burst.
            p.rateOverTime = 0;
            p.bursts = {ParticleBurst{0, 12}};
        });
        enemy.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
            c.radius = 0.5f;
            c.height = 2.0f;
            // Centred at half its height of 2, the capsule has its bottom at the enemy's origin.
            c.center = {0, 1, 0};
        });
        enemy.AddComponent<NavMeshAgent>();
        enemy.AddComponent<EnemyMover>([&kind](EnemyMover& m) {
            m._speed = kind.speed;
            m._stoppingDistance = kind.reach;
            m._uncertainty = 0.5f;
        });
        enemy.AddComponent<CharacterAttacker>([](CharacterAttacker& a) { a._damage = 5; });
        // Spawn passes its own health afterwards, 30 by default, so this value alone does not
        // settle what a spawned enemy has.
        enemy.AddComponent<DamageReciever>([&kind](DamageReciever& r) { r.health = kind.health; });
        enemy.AddComponent<PunchEnemyAttacker>([&](PunchEnemyAttacker& p) {
            p._attackEvents = &events;
            p._targetDetectors = fists;
        });
        enemy.AddComponent<EnemyAnimationsController>([&](EnemyAnimationsController& a) { a._animator = &animator; });
        auto& looks = enemy.AddComponent<ModelController>([&](ModelController& m) {
            m._model = &model;
            m._appearDuration = 0.2f;
        });
        enemy.AddComponent<EnemyDeathEffect>([&](EnemyDeathEffect& d) { d._effect = &particles; });
        enemy.AddComponent<EnemyController>([&](EnemyController& c) { c._modelController = &looks; });
    }));
    // The vector holds pointers, so the returned template stays in place when later kinds are
    // added; pools keep its address.
    return *templates_.back();
}

EnemyPool& SiegeScene::AddPool(const EnemyKind& kind) {
    const Template& tmpl = EnemyTemplate(kind);
    // The default kind gives "OrcPool".
    GameObject& go = scene.CreateObject(kind.name + "Pool");
    return go.AddComponent<EnemyPool>([&](EnemyPool& p) {
        p._prefab = &tmpl;
        p._castle = castle;
    });
}

Portal& SiegeScene::AddPortal(const std::string& name, const Vector3& at) {
    scene.BeginBuild();
    GameObject& go = scene.CreateObject(name);
    go.GetTransform().SetPosition(at);
    GameObject& point = scene.CreateObject("SpawnPoint", &go);
    // The point is local to the portal: an unrotated portal at (5, 0, 10) has its spawn point at
    // (5, 0, 11).
    point.GetTransform().SetLocalPosition({0, 0, 1});
    Portal& portal = go.AddComponent<Portal>([&](Portal& p) { p._spawnPoint = &point; });
    scene.EndBuild(false);
    return portal;
}

EnemyController& SiegeScene::Spawn(EnemyPool& pool, const Vector3& at, int32_t health) {
    EnemyController& enemy = *pool.Get();
    // Health and position are set before BecameVisible, so the enemy is ready and in place by
    // then.
    enemy.ChangeHealth(health);
    enemy.SetPosition(at);
    enemy.BecameVisible();
    return enemy;
}

void SiegeScene::Kill(EnemyController& enemy) {
    // The damage equals the health left, so the enemy dies by the ordinary damage route.
    enemy.DamageReciever()->TakeDamage(DamageInfo(nullptr, enemy.DamageReciever()->Health(), 0));
}

void SiegeScene::Damage(Building& building, int32_t damage) {
    // There is no attacker here, so a SiegeWatch on this castle counts the blow in
    // hitsOutsideWindows.
    building.DamageReciever()->TakeDamage(DamageInfo(nullptr, damage, 0));
}

}  // namespace bulwark::test
