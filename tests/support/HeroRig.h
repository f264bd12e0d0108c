#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {

class Animator;
class DamageReciever;
class NavAgentMove;
class PlayerAnimationsController;
class PlayerController;
class PlayerMove;
class ShootRotationController;
class TargetsHolder;

// A hero built in code on a baked 40 x 40 floor: mover and agent, health, the hero's animator
// on a child model, finger steering, aiming, and a melee (radius 2) and a shooting (radius 8)
// range on children. Every layer meets every other, but the ranges never meet the hero.
struct HeroRig {
    static constexpr int kPlayerLayer = 9;
    static constexpr int kEnemyLayer = 8;
    static constexpr int kRangeLayer = 14;

    explicit HeroRig(Scene& scene, const Vector3& at = {}, int health = 100);

    // A standing enemy capsule with health.
    static DamageReciever& Enemy(Scene& scene, const std::string& name, const Vector3& at, int health = 10);

    GameObject* hero = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    NavAgentMove* mover = nullptr;
    DamageReciever* health = nullptr;
    PlayerAnimationsController* animations = nullptr;
    PlayerMove* move = nullptr;
    ShootRotationController* aim = nullptr;
    PlayerController* controller = nullptr;
    TargetsHolder* melee = nullptr;
    TargetsHolder* shoot = nullptr;
};

}  // namespace bulwark
