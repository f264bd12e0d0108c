#pragma once

#include <cstdint>
#include <vector>

#include "enemies/EnemyAttacker.h"

namespace bulwark {

class Attacker;
class DamageReciever;
class EnemyAnimationsController;
class EnemyController;
class FieldSet;
class MelleAttackEvents;
class TargetDetector;
class UltimateAttack;

// Two whole numbers, both ends of a range.
struct IntPair {
    int32_t x = 0;
    int32_t y = 0;

    void Reflect(FieldSet& f);
};

// A boss's attack: it punches like any enemy, and after a random number of finished punches it
// plays its ultimate instead. The count survives target changes and rebirth; only an ultimate
// restarts it.
class BossAttacker : public EnemyAttacker {
public:
    MelleAttackEvents* _attackEvents = nullptr;
    UltimateAttack* _ultimateAttack = nullptr;
    std::vector<TargetDetector*> _targetDetectors;
    IntPair _ultimateAfterAttacks{3, 7};

    void Reflect(FieldSet& f);
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Attack() override;
    void StopAttack() override;
    void ChangeDamage(int32_t newDamage) override;

    int32_t AttackedTimes() const { return _attackedTimes; }
    int32_t AttacksToUlta() const { return _attacksToUlta; }

private:
    EnemyAnimationsController* Animations();
    void PlayUltimateAttack();
    void OnAttackStarted();
    void OnAttackEnded();
    void EnableDetectors();
    void DisableDetectors();
    void OnTragetDetected(DamageReciever* const& target);
    int32_t NextAttacksToUlta() const;

    EnemyController* _enemyController = nullptr;
    EnemyAnimationsController* _animationsController = nullptr;
    class Attacker* _attacker = nullptr;
    int32_t _attackedTimes = 0;
    int32_t _attacksToUlta = 0;
};

}  // namespace bulwark
