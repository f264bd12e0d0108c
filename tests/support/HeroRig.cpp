/*
 * Assembles a hero and enemies from code, for tests of movement, targeting and aiming. The
 * constructor sets the collision layers, bakes the floor, then adds the hero's components in
 * dependency order and activates the whole at the end. The scene owns what is built; the rig only
 * points at it, so its pointers hold no longer than those objects do.
 */
#include "support/HeroRig.h"

#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "enemies/NavAgentMove.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "player/ShootRotationController.h"
#include "support/NavTestScene.h"

namespace bulwark {

namespace {
TargetsHolder& Range(Scene& scene, GameObject& hero, const char* name, float radius) {
    GameObject& go = scene.CreateObject(name, &hero);
    go.SetLayer(HeroRig::kRangeLayer);
    go.AddComponent<SphereCollider>([radius](SphereCollider& s) {
        s.isTrigger = true;
        s.radius = radius;
    });
    return go.AddComponent<TargetsHolder>();
}
}  // namespace

HeroRig::HeroRig(Scene& scene, const Vector3& at, int hp) {
    LayerTable layers;
    layers.SetMeet(kRangeLayer, kPlayerLayer, false);  // the hero is never its own target
    // This sets the table of the engine's one physics world, so it affects everything in the scene
    // and not just this hero.
    scene.GetEngine().System<PhysicsWorld>().SetLayers(layers);
    // Baked before the hero exists: kPlayerLayer and kNavObstacleLayer are both 9, so a bake with
    // the hero present could take its capsule for an obstacle.
    test::BakeFlatFloor(scene);
    hero = &scene.CreateObject("Hero");
    hero->SetLayer(kPlayerLayer);
    hero->GetTransform().SetPosition(at);
    hero->SetActive(false);  // wake everything together, as a loaded scene does
    model = &scene.CreateObject("Model", hero);
    animator = &model->AddComponent<Animator>([](Animator& a) { a.controller.name = "Player"; });
    melee = &Range(scene, *hero, "MeleeRange", 2);
    shoot = &Range(scene, *hero, "ShootRange", 8);
    // Its own flag stays off when the hero is activated, so only the melee range is live until
    // something turns this one on.
    shoot->GetGameObject().SetActive(false);
    hero->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.5f;
        c.height = 2;
        // Height 2 centred at y = 1 spans 0 to 2, which puts the object's position at the feet.
        c.center = {0, 1, 0};
    });
    hero->AddComponent<NavMeshAgent>();
    mover = &hero->AddComponent<NavAgentMove>([](NavAgentMove& m) { m._speed = 5; });
    health = &hero->AddComponent<DamageReciever>([hp](DamageReciever& r) { r.health = hp; });
    // These setups read the rig's members at the time of the call, so animator, mover, shoot and
    // aim must each be assigned before the component that takes them; a swapped order would hand
    // over null.
    animations = &hero->AddComponent<PlayerAnimationsController>(
        [this](PlayerAnimationsController& c) { c._animator = animator; });
    move = &hero->AddComponent<PlayerMove>([this](PlayerMove& m) { m._moveHandler = mover; });
    aim = &hero->AddComponent<ShootRotationController>([this](ShootRotationController& s) {
        s._character = mover;
        s._targetsHolder = shoot;
    });
    controller = &hero->AddComponent<PlayerController>(
        [this](PlayerController& c) { c._shootRotationController = aim; });
    hero->SetActive(true);
}

// Unlike the hero, the enemy is active from the start, so its layer and position are set before
// the collider is added.
DamageReciever& HeroRig::Enemy(Scene& scene, const std::string& name, const Vector3& at, int hp) {
    GameObject& go = scene.CreateObject(name);
    go.SetLayer(kEnemyLayer);
    go.GetTransform().SetPosition(at);
    go.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.5f;
        c.height = 2;
        c.center = {0, 1, 0};
    });
    return go.AddComponent<DamageReciever>([hp](DamageReciever& r) { r.health = hp; });
}

}  // namespace bulwark
