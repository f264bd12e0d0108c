#pragma once

#include <cstdint>

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"

namespace bulwark {

class FieldSet;
class WeaponInfo;

// One of the hero's weapons: it turns its WeaponInfo (the item's upgrade value, spread, crit
// chance and multiplier, push power) into hits.
class Weapon : public Attacker {
public:
    bool vibrationOnAttack = true;

    void Reflect(FieldSet& f);

    int32_t Damage() const override;
    void Attack(DamageReciever* damageReciever) override;
    virtual const class WeaponInfo* WeaponInfo() const = 0;

    // One hit record, not dealt. A forced crit (isCrit) succeeds whenever the crit chance is
    // above 0; below that it takes the normal spread but still carries the crit flag.
    DamageInfo CreateDamageInfo(bool isCrit);

    bool IsAlwaysCrit() const { return isAlwaysCrit_; }
    void SetIsAlwaysCrit(bool value) { isAlwaysCrit_ = value; }

protected:
    void PlayVibration() const;

private:
    bool isAlwaysCrit_ = false;
};

}  // namespace bulwark
