#pragma once

#include <cstdint>
#include <vector>

#include "castle/BuildingUpgradable.h"
#include "platform/core/Watched.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class AmmoPool;
class Attacker;
class DamageReciever;
class FieldSet;
class TargetsHolder;
class GameObject;

// A defence tower: an upgradable building that shoots pooled projectiles at the enemies in its
// range, as many per volley, as hard, as often and of the kind its level says.
class BuildingAttacker : public BuildingUpgradable {
public:
    // Named in every shot; its damage is set from the level.
    class Attacker* _attacker = nullptr;
    Watched<TargetsHolder> _targetsHolder;  // may go first when the scene is torn down
    GameObject* _shootPoint = nullptr;  // where projectiles start
    int32_t _upgradesAmount = 5;
    // Per level, entry L for the upgrader's level L.
    std::vector<int32_t> _maxTargetsAmount;
    std::vector<int32_t> _damages;
    std::vector<float> _attackDelay;
    std::vector<AmmoPool*> _ammos;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    void OnEnable() override;
    void OnDisable() override;

    void ApplyUpgrades() override;

    bool IsAttacking() const { return static_cast<bool>(_attackCoroutine); }
    int32_t CurrentMaxTargets() const { return _currentMaxTargets; }
    float CurrentAttackDelay() const { return _currentAttackDelay; }
    AmmoPool* CurrentAmmo() const { return _currentAmmo; }

private:
    void OnFirstTargetDetected(class DamageReciever* const& target);
    void OnLastTargetLose(class DamageReciever* const& target);
    void StopAttack();
    Routine Attack();
    void Shoot(class DamageReciever& target);

    RoutineHandle _attackCoroutine;
    AmmoPool* _currentAmmo = nullptr;
    float _currentAttackDelay = 1;
    int32_t _currentMaxTargets = 1;
};

}  // namespace bulwark
