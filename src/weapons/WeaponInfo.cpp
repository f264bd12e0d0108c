/*
 * Works out a weapon's damage from its item and lists the fields for reflection. The damage is not
 * cached here: each call asks the item again.
 */
#include "weapons/WeaponInfo.h"

#include "economy/LootInfo.h"
#include "platform/content/Reflection.h"
#include "weapons/DamageMath.h"

namespace bulwark {

int32_t WeaponInfo::Damage() const { return _lootInfo ? TruncateToInt(_lootInfo->UpgradeValue()) : 0; }

int32_t WeaponInfo::DamageChangeValue() const {
    // The fraction is dropped: damage 27 with an offset of 0.1 gives 2, not 3.
    return TruncateToInt(_damageOffset * static_cast<float>(Damage()));
}

bool WeaponInfo::IsUnlocked() const { return !_lootInfo || _lootInfo->IsUnlocked(); }

// Kept apart from Reflect so that RangeWeaponInfo can list these fields before its own.
void WeaponInfo::ReflectWeaponFields(FieldSet& f) {
    f.Enum("_weaponType", _weaponType, {"MeleeLight", "MeleeHeavy", "RangeLight", "RangeHeavy"});
    f.Field("_damageOffset", _damageOffset);
    f.Field("_critChance", _critChance);
    f.Field("_critDamageIncrease", _critDamageIncrease);
    f.Field("_attackSpeed", _attackSpeed);
    f.Field("_pushPower", _pushPower);
    f.Field("_lootInfo", _lootInfo);
}

void WeaponInfo::Reflect(FieldSet& f) { ReflectWeaponFields(f); }

BULWARK_DATA_ASSET(WeaponInfo)

}  // namespace bulwark
