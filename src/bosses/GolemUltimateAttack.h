#pragma once

#include <cstdint>

#include "bosses/UltimateAttack.h"

namespace bulwark {

class AmmoPool;
class Animator;
class Attacker;
class FieldSet;
class GameObject;

// The golem's ultimate: keeping its target, it throws one projectile from its throw point at
// the clip's hit moment.
class GolemUltimateAttack : public UltimateAttack {
public:
    class Animator* _animator = nullptr;
    GameObject* _throwPoint = nullptr;
    AmmoPool* _ammoPool = nullptr;
    class Attacker* _attacker = nullptr;
    int32_t _damage = 0;
    float _damageOffset = 0;

    GolemUltimateAttack();

    void Reflect(FieldSet& f);
    void Awake() override;

    void Attack() override;

private:
    void CompleteAttack();

    int _ultimateAttackHash;  // the state "Ulta"
};

}  // namespace bulwark
