#pragma once

#include "combat/Attacker.h"

namespace bulwark {

class FieldSet;

// An attacker with a crit chance and a crit guaranteed on every N-th attack.
class CritAttacker : public Attacker {
public:
    int32_t _damage = 0;
    float _critChance = 0;          // 0..1
    float _critDamageIncrease = 1;  // multiplier of _damage on a crit
    int32_t _guaranteedCritAfterAttack = 2;  // at least 1

    void Reflect(FieldSet& f);
    int32_t Damage() const override { return _damage; }
    void Attack(DamageReciever* damageReciever) override;

    int32_t AttackedTimes() const { return _attackedTimes; }

private:
    int32_t _attackedTimes = 1;  // running number of the next attack
};

}  // namespace bulwark
