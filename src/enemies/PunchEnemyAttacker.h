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

// The ordinary enemy's attack: the punch animation opens and closes the fists' hit volumes
// through its attack events, and whatever receiver a fist touches while open takes a hit.
class PunchEnemyAttacker : public EnemyAttacker {
public:
    MelleAttackEvents* _attackEvents = nullptr;
    std::vector<TargetDetector*> _targetDetectors;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Attack() override;
    void StopAttack() override;
    void ChangeDamage(int32_t newDamage) override;

private:
    EnemyAnimationsController* Animations();
    void EnableDetectors();
    void DisableDetectors();
    void OnTargetDetected(DamageReciever* const& receiver);

    EnemyController* _enemyController = nullptr;
    EnemyAnimationsController* _animationsController = nullptr;
    class Attacker* _attacker = nullptr;
};

}  // namespace bulwark
