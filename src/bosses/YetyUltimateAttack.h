#pragma once

#include <cstdint>

#include "bosses/UltimateAttack.h"

namespace bulwark {

class Animator;
class Attacker;
class EnemyController;
class FieldSet;
class TargetsHolder;

// The yeti's ultimate: it lets go of its target, and at the clip's hit moment strikes every
// health holder within its reach at once, pushing them away, then picks a new target.
class YetyUltimateAttack : public UltimateAttack {
public:
    class Animator* _animator = nullptr;
    TargetsHolder* _targetsHolder = nullptr;
    class Attacker* _attacker = nullptr;
    int32_t _damage = 0;
    float _damageOffset = 0;
    float _pushPower = 0;

    YetyUltimateAttack();

    void Reflect(FieldSet& f);
    void Awake() override;

    void Attack() override;

private:
    void CompleteAttack();

    int _ultimateAttackHash;  // the state "Ulta"
    EnemyController* _enemyController = nullptr;
};

}  // namespace bulwark
