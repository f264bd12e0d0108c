/*
 * Rolls hits from the weapon's info. CreateDamageInfo makes either a crit, the multiplier times
 * the base damage, or a normal hit spread around the base; Attack deals one at once, while
 * ShootWeapon gives the record to a projectile.
 */
#include "weapons/Weapon.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Random.h"
#include "services/VibrationController.h"
#include "weapons/DamageMath.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

int32_t Weapon::Damage() const { return WeaponInfo() ? WeaponInfo()->Damage() : 0; }

DamageInfo Weapon::CreateDamageInfo(bool isCrit) {
    const class WeaponInfo* info = WeaponInfo();
    const int32_t d = Damage();
    // DamageChangeValue from the same Damage, read once: an item's level is a store read.
    const int32_t s = info ? TruncateToInt(info->DamageOffset() * static_cast<float>(d)) : 0;
    const float critChance = info ? info->CritChance() : 0;
    const float pushPower = info ? info->PushPower() : 0;
    // A forced crit takes 0 as its roll, which passes for any chance above 0. The second test
    // below keeps a chance of 0 from passing on a roll of 0.
    const float v = isCrit ? 0.0f : Random::Value();
    if (v <= critChance && critChance > 0) {
        const float damage = info->CritDamageIncrease() * static_cast<float>(d);
        return DamageInfo(this, TruncateToInt(damage), 0, pushPower, true);
    }
    const float t = Random::Value();
    // With d at 50 and an offset of 0.1, s is 5, so t from 0 to 1 gives 45 to 55.
    const float damage = static_cast<float>(d - s) + 2.0f * static_cast<float>(s) * t;
    return DamageInfo(this, TruncateToInt(damage), t, pushPower, isCrit);
}

void Weapon::Attack(DamageReciever* damageReciever) {
    if (damageReciever) damageReciever->TakeDamage(CreateDamageInfo(isAlwaysCrit_));
    PlayVibration();
}

void Weapon::PlayVibration() const {
    if (vibrationOnAttack) VibrationController::PlayDamagedVibration();
}

void Weapon::Reflect(FieldSet& f) { f.Field("vibrationOnAttack", vibrationOnAttack); }

BULWARK_ABSTRACT_COMPONENT(Weapon)

}  // namespace bulwark
