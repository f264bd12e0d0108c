#pragma once

#include "weapons/Weapon.h"

namespace bulwark {

class MelleAttackEvents;
class TargetDetector;

// A blade: between the attack animation's start and end events its hit volume is on, and
// every receiver that touches it takes one hit per swing.
class MeleeWeapon : public Weapon {
public:
    class WeaponInfo* _weaponInfo = nullptr;
    TargetDetector* _targetDetector = nullptr;
    MelleAttackEvents* _melleAttackEvents = nullptr;
    // Joins the animation's always-crit window to the weapon (off: forced crits never happen).
    bool _critFromAnimation = false;

    void Reflect(FieldSet& f);
    void OnEnable() override;
    void OnDisable() override;

    const class WeaponInfo* WeaponInfo() const override { return _weaponInfo; }
    // Deals the hit only while a swing is open.
    void Attack(DamageReciever* damageReciever) override;

    void EnableAttack();
    void DisableAttack();
    bool IsAttacking() const { return _isAttack; }

private:
    void EnableAlwaysCrit() { SetIsAlwaysCrit(true); }
    void DisableAlwaysCrit() { SetIsAlwaysCrit(false); }

    bool _isAttack = false;
};

}  // namespace bulwark
